#pragma once

#include <QAbstractButton>

#include <functional>

// The on/off switch of list rows, cards and forms. It shows the value its owner gives it: a
// press reports the opposite value to onChanged and changes nothing until the owner sets it
// (after the list is read again, say). Without onChanged it is disabled, like the kit's other
// controls without an action.
class AppSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(bool on)>;

    explicit AppSwitch(const QString &accessibleName, QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    void setOnChanged(OnChanged onChanged);

    QSize sizeHint() const override { return {40, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on = false;
    OnChanged m_onChanged;
};
