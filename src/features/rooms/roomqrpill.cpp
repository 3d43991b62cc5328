/*
 * Draws a short upper-case label on a filled frame and reports sizes measured with the same font
 * and padding, so layout and painting agree.
 */
#include "features/rooms/roomqrpill.h"

#include "ui/badgechip.h"
#include "ui/theme.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int padding = 8;

} // namespace

QFont RoomQrPill::pillFont()
{
    QFont font = appFont(11, 600);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    return font;
}

RoomQrPill::RoomQrPill(QWidget *parent)
    : QWidget(parent)
{
    setFont(pillFont());
    // The width may shrink below the hint, down to an ellipsis, but does not grow past it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void RoomQrPill::setPill(const QString &text, const QColor &color, const QColor &fill)
{
    const QString upper = text.toUpper();
    m_color = color;
    m_fill = fill;
    // New colours need a repaint alone; a new text also changes the size hint, so the layout is
    // told.
    if (upper != m_text) {
        m_text = upper;
        setAccessibleName(upper);
        updateGeometry();
    }
    update();
}

QString RoomQrPill::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(0, width() - 2 * padding));
}

QSize RoomQrPill::sizeHint() const
{
    // Rounded up so that no fraction of a pixel is lost: an advance of 41.2 gives 42 + 16 = 58.
    // The height for 11 px is 17 + 6 = 23.
    const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(m_text));
    return {text + 2 * padding, qCeil(font().pixelSize() * 1.5) + 6};
}

QSize RoomQrPill::minimumSizeHint() const
{
    return {2 * padding + fontMetrics().horizontalAdvance(QStringLiteral("…")), sizeHint().height()};
}

void RoomQrPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BadgePill::paintFrame(painter, rect(), m_fill, Qt::transparent);
    painter.setFont(font());
    painter.setPen(m_color);
    painter.drawText(rect().adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
