#pragma once

#include "core/models/roomqr.h"

#include <QCoroTask>
#include "features/rooms/borderedbox.h"

#include <functional>
#include <optional>

class AppButton;
class GuestLinkField;
class QBoxLayout;
class QLabel;
class RoomQrPill;

// What a library row does with its room QR; the page supplies them.
struct QrLibraryRowActions
{
    std::function<void(const RoomQr &room)> preview;
    std::function<void(const QString &link)> copy;
    std::function<void(const QString &link)> open;
    std::function<QCoro::Task<>(const RoomQr &room)> download;
    std::function<QCoro::Task<>(const RoomQr &room)> toggleArchive;
    std::function<QCoro::Task<>(const RoomQr &room)> remove;
};

// One room QR of the library: its label, status and batch, room and creation time, guest
// link, and six actions. Without a link (the hotel is not loaded) copy, open and download
// are disabled. A row can be filled with another room in place.
class QrLibraryRow : public BorderedBox
{
    Q_OBJECT
public:
    explicit QrLibraryRow(QrLibraryRowActions actions, QWidget *parent = nullptr);

    void showRoom(const RoomQr &room, const std::optional<QString> &link);

    const RoomQr &room() const { return m_room; }
    const std::optional<QString> &link() const { return m_link; }
    // An action of the row is running.
    bool isBusy() const;

    AppButton *previewButton() const { return m_preview; }
    AppButton *copyButton() const { return m_copy; }
    AppButton *downloadButton() const { return m_download; }
    AppButton *archiveButton() const { return m_archive; }
    AppButton *deleteButton() const { return m_delete; }
    AppButton *openButton() const { return m_open; }
    // Null while the row has no link.
    GuestLinkField *linkField() const;
    RoomQrPill *statusPill() const { return m_status; }
    RoomQrPill *batchPill() const { return m_batch; }
    QString subLine() const;

    static constexpr int sideBySideWidth = 760;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildInformation();
    QWidget *buildActions();
    void applyWidth(int width);

    QrLibraryRowActions m_actions;
    RoomQr m_room;
    std::optional<QString> m_link;
    QLabel *m_label = nullptr;
    RoomQrPill *m_status = nullptr;
    RoomQrPill *m_batch = nullptr;
    QLabel *m_subLine = nullptr;
    GuestLinkField *m_linkField = nullptr;
    AppButton *m_preview = nullptr;
    AppButton *m_copy = nullptr;
    AppButton *m_download = nullptr;
    AppButton *m_archive = nullptr;
    AppButton *m_delete = nullptr;
    AppButton *m_open = nullptr;
    QWidget *m_actionsBox = nullptr;
    QBoxLayout *m_layout;
    std::optional<bool> m_sideBySide;
};
