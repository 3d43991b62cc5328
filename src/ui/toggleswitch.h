#pragma once

#include <QAbstractButton>

// The on/off switch of list rows and cards. It shows the value it is given and never flips on
// its own: a press reports the wanted value through switched(), and the owner sets the value
// back once the change has been made (after the list is read again, say).
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(const QString &accessibleName, QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }

    QSize sizeHint() const override { return {40, 24}; }

Q_SIGNALS:
    void switched(bool wanted);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on = false;
};
