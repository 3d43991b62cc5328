#pragma once

#include "ui/icons.h"

#include <QWidget>

class QLabel;

// A 64 x 64 tile in the brand colour at 10% holding an icon in the brand colour: a circle
// when radius is 32, a rounded square otherwise.
class IconBadge : public QWidget
{
    Q_OBJECT
public:
    IconBadge(AppIcon icon, qreal iconSize, qreal radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    qreal m_iconSize;
    qreal m_radius;
};

// A centred, wrapping plain-text line of the state components.
QLabel *centredText(const QString &text, const QFont &font, const QColor &color);
