/*
 * Draws a chip whose selected state is fixed when it is built: a click sends the usual button
 * signals but leaves m_selected alone, so showing the other state takes a new chip. The size
 * follows from the label and font, and painting adds hover, press and focus to the two base looks.
 */
#include "ui/daychip.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 6;
constexpr qreal radius = 6;

} // namespace

DayChip::DayChip(const QString &label, bool selected, QWidget *parent)
    : QAbstractButton(parent)
    , m_selected(selected)
{
    setText(label);
    setFont(appFont(12, 500));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Has the chip repainted as the pointer enters or leaves, which the hover shade in paintEvent
    // relies on.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DayChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

void DayChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    QColor fill = m_selected ? AppColor::brand : AppColor::lightSurface;
    // 115 divides the brightness by 1.15 and 104 by 1.04, so the light chip shifts less than the
    // brand one.
    if (isDown() || underMouse())
        fill = fill.darker(m_selected ? 115 : 104);
    painter.fillPath(path, fill);
    if (hasFocus()) {
        painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, m_selected ? 0.35 : 0.6), 2));
        // A 2 px pen reaches 1 px to each side of its line, so moving the line in by 1 keeps the
        // ring inside the widget. The radius drops from 6 to 5 to follow the chip's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    painter.setPen(m_selected ? AppColor::onBrand : AppColor::mutedText);
    painter.drawText(rect(), Qt::AlignCenter, text());
}
