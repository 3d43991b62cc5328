#pragma once

#include "ui/icons.h"

#include <QWidget>

class QLabel;

// A side x side tile, the brand colour at 10% unless given another fill, holding an icon in
// the brand colour: a circle when radius is half the side, a rounded square otherwise.
class IconBadge : public QWidget
{
    Q_OBJECT
public:
    IconBadge(AppIcon icon, int side, qreal iconSize, qreal radius, QWidget *parent = nullptr);

    void setIcon(AppIcon icon);
    void setFill(const QColor &fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    qreal m_iconSize;
    qreal m_radius;
    QColor m_fill;
};

// A centred, wrapping plain-text line of the state components.
QLabel *centredText(const QString &text, const QFont &font, const QColor &color);
