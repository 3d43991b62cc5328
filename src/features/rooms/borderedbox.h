#pragma once

#include <QColor>
#include <QWidget>

// A rounded box with the outline colour as its border: rows, link fields and notes of the
// room QR page.
class BorderedBox : public QWidget
{
    Q_OBJECT
public:
    // An invalid fill leaves the inside as it is.
    explicit BorderedBox(const QColor &fill, qreal radius = 12, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    qreal m_radius;
};
