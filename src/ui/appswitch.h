#pragma once

#include <QAbstractButton>

#include <functional>

// An on/off switch that shows the value its owner gives it: a tap reports the opposite
// value to onChanged and changes nothing until the owner sets it (a list read again, a form's
// state). Without onChanged it is disabled.
class AppSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(bool on)>;

    explicit AppSwitch(bool on = false, QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    void setOnChanged(OnChanged onChanged);

    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on;
    OnChanged m_onChanged;
};
