#pragma once

#include "core/rooms/roomqrlibrary.h"
#include "features/rooms/qrlibrarymodel.h"
#include "features/rooms/roomqrpageservices.h"
#include "ui/sectioncard.h"

#include <QList>

class AppButton;
class QBoxLayout;
class QVBoxLayout;
class QrLibraryRow;
class SearchBox;
class WidgetRowView;
struct LinkedRoomQr;
struct RoomQrCardServices;

// "QR Library": every room QR with a search and an archived switch, printing and downloading
// the shown cards, and deleting the whole library. The rows are a list model painted by one
// view: only the row under the mouse or holding the focus is made of widgets, so a large
// library opens and filters without building a row per room.
class QrLibrarySection : public SectionCard
{
    Q_OBJECT
public:
    QrLibrarySection(RoomQrPageServices services, QWidget *page, QWidget *parent = nullptr);

    void setSearch(const QString &search);
    void setShowArchived(bool showArchived);
    const RoomQrLibraryFilter &filter() const { return m_filter; }

    // The rooms shown under the filters, in list order.
    QList<RoomQr> shownRooms() const;
    // The widgets of the shown room's row, made for it now when it has none (as the mouse
    // over it would); null when the room is not shown.
    QrLibraryRow *rowOf(const QString &id) const;
    WidgetRowView *rowView() const { return m_view; }

    SearchBox *searchBox() const { return m_search; }
    AppButton *archivedButton() const { return m_archived; }
    AppButton *printAllButton() const { return m_printAll; }
    AppButton *downloadAllButton() const { return m_downloadAll; }
    AppButton *deleteAllButton() const { return m_deleteAll; }
    QWidget *skeleton() const { return m_skeleton; }
    QWidget *errorBox() const { return m_errorBox; }
    QWidget *emptyBox() const { return m_empty; }

    static constexpr int sideBySideWidth = 1000;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void applyFilter();
    void showError(const QString &message);
    RoomQrCardServices cardServices() const;
    QList<LinkedRoomQr> shownCards() const;
    QList<RoomQr> loadedList() const;
    QWidget *buildToolbar();
    QWidget *newRow();

    RoomQrPageServices m_services;
    QWidget *m_page;
    RoomQrLibraryFilter m_filter;
    SearchBox *m_search;
    AppButton *m_archived;
    AppButton *m_printAll;
    AppButton *m_downloadAll;
    AppButton *m_deleteAll;
    QBoxLayout *m_headingLayout;
    QWidget *m_toolbar;
    QWidget *m_skeleton;
    QWidget *m_errorBox;
    QVBoxLayout *m_errorLayout;
    QWidget *m_empty;
    QList<QrLibraryEntry> m_loaded; // the loaded list with its links, in list order
    QrLibraryModel *m_model;
    WidgetRowView *m_view;
    bool m_sideBySide = false;
};
