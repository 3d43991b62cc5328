#pragma once

#include "core/rooms/roomqrlibrary.h"
#include "features/rooms/roomqrpageservices.h"
#include "ui/sectioncard.h"

#include <QHash>
#include <QList>

class AppButton;
class QBoxLayout;
class QLabel;
class QVBoxLayout;
class QrLibraryRow;
class SearchBox;
struct LinkedRoomQr;
struct RoomQrCardServices;

// "QR Library": every room QR with a search and an archived switch, printing and downloading
// the shown cards, and deleting the whole library. Rows are kept by id: a keystroke in the
// search only shows and hides them, and a new read rebuilds only the rooms that changed.
class QrLibrarySection : public SectionCard
{
    Q_OBJECT
public:
    QrLibrarySection(RoomQrPageServices services, QWidget *page, QWidget *parent = nullptr);

    void setSearch(const QString &search);
    void setShowArchived(bool showArchived);
    const RoomQrLibraryFilter &filter() const { return m_filter; }

    // The rows shown under the filters, in list order.
    QList<QrLibraryRow *> shownRows() const;
    QrLibraryRow *rowOf(const QString &id) const;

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
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QList<QrLibraryRow *> m_rows;           // in list order
    QHash<QString, QrLibraryRow *> m_byId;  // the same rows by room id
    bool m_sideBySide = false;
};
