#pragma once

#include <QObject>

class QWidget;

// Keeps the keyboard focus inside an overlay (a dialog, a sheet, a drawer) while it is
// active: focus that moves elsewhere in the same window, by Tab or a click behind, comes back
// to the overlay. Focus that moves into another active overlay, one opened above, stays there.
class FocusTrap final : public QObject
{
    Q_OBJECT
public:
    // Lives as long as overlay; starts inactive.
    explicit FocusTrap(QWidget *overlay);

    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

private:
    void pullBack(QWidget *now);
    bool holds(const QWidget *widget) const;

    QWidget *m_overlay;
    bool m_active = false;
};
