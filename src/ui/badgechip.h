#pragma once

#include "ui/icons.h"

#include <QColor>
#include <QWidget>

class QPainter;

// The pill of a badge, for views that paint many badges without a widget each: its size for
// label, and the drawing of its frame and label into rect.
struct BadgePill
{
    QColor color;
    QColor background; // invalid: color at 10%
    QColor border;     // invalid: color at 30%
    bool compact = true;

    QFont font() const;
    QSize sizeFor(const QString &label) const;
    void paint(QPainter &painter, const QRectF &rect, const QString &label) const;
    static void paintFrame(QPainter &painter, const QRectF &rect, const QColor &background, const QColor &border);
    static int horizontalPadding(bool compact) { return compact ? 8 : 10; }
};

// A coloured status pill: an optional icon and a one-line label in color, on color at 10%
// with a border of color at 30% unless given otherwise.
class BadgeChip : public QWidget
{
    Q_OBJECT
public:
    BadgeChip(const QString &label, const QColor &color, bool compact = false, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setIcon(AppIcon icon);
    void setBackground(const QColor &background);
    void setBorderColor(const QColor &borderColor);

    QString label() const { return m_label; }
    QString shownLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int horizontalPadding() const { return BadgePill::horizontalPadding(m_compact); }
    int iconSpace() const { return m_icon.isNull() ? 0 : 12 + 4; }

    QString m_label;
    QColor m_color;
    QColor m_background;
    QColor m_border;
    bool m_compact;
    AppIcon m_icon;
};
