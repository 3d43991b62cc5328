#pragma once

#include "ui/icons.h"

#include <QColor>
#include <QWidget>

#include <functional>

class AppButton;
class BadgeChip;
class QLabel;

// Material icons the live cards use beyond the shared set.
namespace LiveIcons {
inline constexpr AppIcon warning{0xe002};
inline constexpr AppIcon checkCircle{0xe86c};
inline constexpr AppIcon cancel{0xe5c9};
inline constexpr AppIcon robot{0xf06c};
inline constexpr AppIcon schedule{0xe8b5};
inline constexpr AppIcon roomService{0xeb49};
inline constexpr AppIcon receipt{0xe8b0};
inline constexpr AppIcon pending{0xe88b};
inline constexpr AppIcon payments{0xef63};
inline constexpr AppIcon taskDone{0xe877};
} // namespace LiveIcons

struct StatusBadgeColors
{
    QColor background;
    QColor border;
    QColor text;
};

// The badge colours of a status by its wire value (order and request statuses alike).
StatusBadgeColors statusBadgeColors(const QString &wireValue);
BadgeChip *makeStatusBadge(const QString &label, const QString &wireValue);
BadgeChip *makeAiConciergeBadge();

// One status of an item as a button: primary when it is the item's status (enabled, but its
// press does nothing), secondary grey otherwise, running onPressed.
AppButton *makeStatusChoiceButton(const QString &label, bool selected, std::function<void()> onPressed,
                                  AppIcon icon = AppIcon::none());

// The amber notice of a guest's change, with "Acknowledge" when staff may acknowledge it.
class GuestActionBanner : public QWidget
{
    Q_OBJECT
public:
    GuestActionBanner(const QString &message, std::function<void()> onAcknowledge, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    // Null when the banner has no button.
    AppButton *acknowledgeButton() const { return m_acknowledge; }
    void setAcknowledgeVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_message;
    AppButton *m_acknowledge = nullptr;
};

// A box inside a card with corner radius 10: filled (the lines of an item, #EEF1F6 at 40%)
// or outlined (a note). An invalid colour draws nothing.
class CardBox : public QWidget
{
    Q_OBJECT
public:
    CardBox(const QColor &fill, const QColor &border, QWidget *parent = nullptr);
    static QColor tint();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
};

// A plain-text label in the app font.
QLabel *makeCardLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, bool wrap = true);
