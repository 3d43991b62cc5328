/*
 * Paints a rounded, fixed-size button whose colours follow its selected flag, the mouse and the
 * keyboard focus. A click does not change the selection by itself; the owner does that through
 * setSelected, which repaints only on a real change.
 */
#include "features/dashboard/choicechip.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 12;
constexpr int chipHeight = 32;
constexpr qreal radius = 8;

} // namespace

ChoiceChip::ChoiceChip(const QString &label, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(label);
    setFont(appFont(14, 500));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the chip when the pointer enters or leaves, which the underMouse() test in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChoiceChip::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize ChoiceChip::sizeHint() const
{
    // A text 50 pixels wide gives 50 + 24 + 2 = 76 by 32. The fixed size policy makes this the
    // chip's actual size in a layout.
    return {fontMetrics().horizontalAdvance(text()) + 2 * horizontalPadding + 2, chipHeight};
}

void ChoiceChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres a one-pixel outline on whole pixels, which keeps its straight
    // edges sharp under antialiasing.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, radius, radius);
    QColor fill = m_selected ? AppColor::brand : AppColor::surface;
    if (isDown() || underMouse())
        fill = m_selected ? fill.darker(115) : AppColor::lightSurface;
    painter.fillPath(path, fill);
    const bool focused = hasFocus();
    // Focus takes precedence over selection, so a selected chip also shows the thicker,
    // translucent outline.
    painter.setPen(QPen(focused ? AppColor::withOpacity(AppColor::brand, 0.6) : m_selected ? AppColor::brand
                                                                                           : AppColor::outline,
                        focused ? 2 : 1));
    painter.drawPath(path);
    painter.setPen(m_selected ? AppColor::onBrand : AppColor::text);
    painter.drawText(rect(), Qt::AlignCenter, text());
}
