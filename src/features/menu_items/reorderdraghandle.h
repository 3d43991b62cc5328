#pragma once

#include <QPoint>
#include <optional>
#include <QWidget>

// The chip a card is dragged by: it reports a press at once (before any drag) and asks for a
// drag once the pointer has moved far enough with the button held. The card starts the drag.
class ReorderDragHandle : public QWidget
{
    Q_OBJECT
public:
    explicit ReorderDragHandle(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {28, 28}; }

Q_SIGNALS:
    void pointerDown();
    void dragRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::optional<QPoint> m_pressedAt;
};
