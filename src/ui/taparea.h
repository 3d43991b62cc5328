#pragma once

#include <QWidget>

#include <functional>

// A widget that answers a click anywhere on it (press and release inside) with onTap; with
// no onTap it is inert.
class TapArea : public QWidget
{
    Q_OBJECT
public:
    explicit TapArea(QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    bool isTappable() const { return bool(m_onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};
