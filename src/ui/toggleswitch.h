#pragma once

#include <QAbstractButton>

#include <functional>

// An on/off switch that shows the value its owner sets. A click reports the wished value
// through onToggled and leaves the shown value alone, so a switch backed by the server moves
// only when the reloaded record says so.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    using OnToggled = std::function<void(bool wanted)>;

    explicit ToggleSwitch(QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    // Without a callback the switch is disabled.
    void setOnToggled(OnToggled onToggled);

    QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on = false;
    OnToggled m_onToggled;
};
