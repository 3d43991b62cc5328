#pragma once

#include "core/models/roomqr.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class QBoxLayout;
class QLabel;
class SegmentedChoice;

// One room of the room QR control list: its name, whether its QR works now, its access code,
// the guest link actions (while the link is known) and the mode control. A card can be
// filled with another room in place.
class RoomQrControlCard : public QWidget
{
    Q_OBJECT
public:
    using OnModeChosen = std::function<void(const RoomQr &room, const QString &mode)>;

    struct Room
    {
        RoomQr qr;
        bool live = false;
        bool occupied = false;
        std::optional<QString> guestLink; // none while the hotel is not loaded
        std::optional<QString> logo;
    };

    explicit RoomQrControlCard(OnModeChosen onModeChosen, QWidget *parent = nullptr);

    void showRoom(const Room &room);

    // The modes in the order of the control.
    static const QStringList &modes();

    const Room &room() const { return m_room; }
    QLabel *statusLine() const { return m_status; }
    QLabel *codeLabel() const { return m_code; }
    SegmentedChoice *modeControl() const { return m_mode; }
    // Null while the guest link is not known.
    AppButton *previewButton() const;
    AppButton *copyLinkButton() const;
    bool isStacked() const { return m_stacked; }

    // The status line as plain text, such as "QR is ACTIVE · guest checked in".
    static QString statusText(const Room &room);
    // An access code longer than 17 characters shows its first 16 and "…".
    static QString shownCode(const QString &accessCode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth(int width);
    void copyLink();

    Room m_room;
    OnModeChosen m_onModeChosen;
    QLabel *m_label;
    QLabel *m_key;
    QLabel *m_status;
    QLabel *m_code;
    SegmentedChoice *m_mode;
    AppButton *m_preview;
    AppButton *m_copy;
    QBoxLayout *m_layout;
    bool m_stacked = false;
};
