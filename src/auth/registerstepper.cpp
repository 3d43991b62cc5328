/*
 * Paints the registration progress row from one number, the current step counted from 0.
 * paintEvent redraws the whole row from m_current, so setCurrent just stores the value and asks
 * for a repaint. The constants below feed both sizeHint and the painting, which keeps the two in
 * agreement.
 */
#include "auth/registerstepper.h"

#include "ui/theme.h"
#include "ui/icons.h"

#include <QPainter>

namespace {

// Circle, gap 4, bar 32 x 2, gap 8, circle, ...
constexpr int gapAfterCircle = 4;
constexpr int barWidth = 32;
constexpr int gapBeforeCircle = 8;
// From the left edge of one circle to that of the next: 32 + 4 + 32 + 8 = 76.
constexpr int stepPitch = RegisterStepper::circleSize + gapAfterCircle + barWidth + gapBeforeCircle;
// The last circle has no bar after it, so the row is 3 * 32 + 2 * 44 = 184 wide.
constexpr int rowWidth = RegisterStepper::stepCount * RegisterStepper::circleSize
    + (RegisterStepper::stepCount - 1) * (gapAfterCircle + barWidth + gapBeforeCircle);

} // namespace

RegisterStepper::RegisterStepper(int current, QWidget *parent)
    : QWidget(parent)
    , m_current(current)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RegisterStepper::setCurrent(int current)
{
    if (current == m_current)
        return;
    m_current = current;
    update();
}

QSize RegisterStepper::sizeHint() const
{
    return {rowWidth, circleSize};
}

void RegisterStepper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(appFont(14, 500));
    const int left = (width() - rowWidth) / 2;
    const int top = (height() - circleSize) / 2;
    for (int step = 0; step < stepCount; ++step) {
        const QRect circle(left + step * stepPitch, top, circleSize, circleSize);
        // With m_current at 1, step 0 is done, step 1 is current and step 2 is still to come.
        const bool done = step < m_current;
        QColor fill = AppColor::lightSurface;
        if (step == m_current)
            fill = AppColor::brand;
        else if (done)
            fill = AppColor::withOpacity(AppColor::brand, 0.2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        if (done) {
            paintIcon(painter, circle, Icons::check, 16, AppColor::brand);
        } else {
            painter.setPen(step == m_current ? AppColor::onBrand : AppColor::mutedText);
            painter.drawText(circle, Qt::AlignCenter, QString::number(step + 1));
        }
        if (step + 1 < stepCount) {
            // QRect::right() is the last pixel inside the rectangle, so the + 1 makes the gap
            // start just outside it.
            const QRect bar(circle.right() + 1 + gapAfterCircle, top + (circleSize - 2) / 2, barWidth, 2);
            painter.fillRect(bar, done ? AppColor::brand : AppColor::lightSurface);
        }
    }
}
