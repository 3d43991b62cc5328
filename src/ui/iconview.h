#pragma once

#include "ui/icons.h"

#include <QWidget>

// One icon, drawn at size x size in a colour.
class IconView : public QWidget
{
    Q_OBJECT
public:
    IconView(AppIcon icon, int size, const QColor &color, QWidget *parent = nullptr);

    AppIcon icon() const { return m_icon; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    QColor m_color;
};
