#pragma once

#include "core/models/hotel.h"
#include "core/models/roomqr.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class GuestLinkField;
class QBoxLayout;
class QLabel;
class QrCodeView;
class QStackedLayout;

// The active QR of the room number typed in the single-creation card, ready to download, copy
// or open; or a placeholder asking to create it.
class CurrentQrPreview : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<QCoro::Task<>(const RoomQr &room, const QString &link)> download;
        std::function<void(const QString &link)> copy;
        std::function<void(const QString &link)> open;
    };

    explicit CurrentQrPreview(Actions actions, QWidget *parent = nullptr);

    // matched: the room's active QR and its link (none without one, or while the hotel is
    // not loaded).
    void showRoom(const QString &roomNumber, const std::optional<RoomQr> &room, const std::optional<QString> &link,
              const std::optional<QString> &logo);

    QLabel *statusLabel() const { return m_status; }
    QrCodeView *codeView() const { return m_code; }
    GuestLinkField *linkField() const { return m_link; }
    AppButton *downloadButton() const { return m_download; }
    AppButton *copyButton() const { return m_copy; }
    AppButton *openButton() const { return m_open; }

    static constexpr int sideBySideWidth = 480;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Actions m_actions;
    QWidget *m_picture;
    QStackedLayout *m_pictures;
    QrCodeView *m_code;
    QLabel *m_status;
    GuestLinkField *m_link;
    QWidget *m_linkBlock;
    AppButton *m_download;
    AppButton *m_copy;
    AppButton *m_open;
    QBoxLayout *m_layout;
    std::optional<bool> m_sideBySide;
};
