/*
 * Measures and paints rounded badges, either straight into a caller's painter through BadgePill or
 * as a widget through BadgeChip, which borrows the pill's frame, padding and height. Width is the
 * text plus the padding plus 1 for the border on each side; measuring and drawing must use the
 * same sums, or labels get elided although they were given their full size. Changes that affect
 * the width call updateGeometry as well as update, while colour changes just repaint.
 */
#include "ui/badgechip.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

QFont BadgePill::font() const
{
    return appFont(compact ? 11 : 12, 600);
}

QSize BadgePill::sizeFor(const QString &label) const
{
    const QFont labelFont = font();
    // Rounded up, since losing a fraction would leave too little room and elide the label. A text
    // of 30.2 in a compact pill gives 31 + 16 + 2 = 49. For the height, a pixel size of 11 gives
    // 17 + 4 + 2 = 23.
    const int text = qCeil(QFontMetricsF(labelFont).horizontalAdvance(label));
    return {text + 2 * horizontalPadding(compact) + 2, qCeil(labelFont.pixelSize() * 1.5) + 4 + 2};
}

void BadgePill::paint(QPainter &painter, const QRectF &rect, const QString &label) const
{
    // Saved and restored so that font, pen and render hint do not carry over into what the caller
    // paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, rect, background.isValid() ? background : AppColor::withOpacity(color, 0.1),
               border.isValid() ? border : AppColor::withOpacity(color, 0.3));
    painter.setFont(font());
    painter.setPen(color);
    const QRectF text = rect.adjusted(1 + horizontalPadding(compact), 0, -1 - horizontalPadding(compact), 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(label, Qt::ElideRight, int(text.width())));
    painter.restore();
}

void BadgePill::paintFrame(QPainter &painter, const QRectF &rect, const QColor &background, const QColor &border)
{
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    // A radius of half the height turns both ends into full half circles.
    path.addRoundedRect(body, body.height() / 2, body.height() / 2);
    painter.fillPath(path, background);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

BadgeChip::BadgeChip(const QString &label, const QColor &color, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_color(color)
    , m_background(AppColor::withOpacity(color, 0.1))
    , m_border(AppColor::withOpacity(color, 0.3))
    , m_compact(compact)
{
    setFont(appFont(compact ? 11 : 12, 600));
    // Lets a layout squeeze the chip below its size hint but not stretch it beyond.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void BadgeChip::setLabel(const QString &label)
{
    m_label = label;
    // Assistive tools get the full label, even while the painted one is elided.
    setAccessibleName(label);
    updateGeometry();
    update();
}

void BadgeChip::setIcon(AppIcon icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}

void BadgeChip::setBackground(const QColor &background)
{
    m_background = background;
    update();
}

void BadgeChip::setBorderColor(const QColor &borderColor)
{
    m_border = borderColor;
    update();
}

QString BadgeChip::shownLabel() const
{
    // What is left for text once padding, border and icon are taken off: a non-compact chip 60
    // wide with an icon has 60 - 20 - 2 - 16 = 22. paintEvent arrives at the same width for its
    // text rectangle. Very narrow chips would go negative, hence the clamp below.
    const int room = width() - 2 * horizontalPadding() - 2 - iconSpace();
    return fontMetrics().elidedText(m_label, Qt::ElideRight, std::max(0, room));
}

QSize BadgeChip::sizeHint() const
{
    // Measured in the chip's own font, which a caller may have given letter spacing.
    const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(m_label));
    const int height = BadgePill{m_color, {}, {}, m_compact}.sizeFor(m_label).height();
    return {text + 2 * horizontalPadding() + 2 + iconSpace(), height};
}

QSize BadgeChip::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    // Leaves room for the ellipsis alone, so a tight layout can shorten the label down to that.
    return {2 * horizontalPadding() + 2 + iconSpace() + ellipsis, hint.height()};
}

void BadgeChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BadgePill::paintFrame(painter, rect(), m_background, m_border);

    qreal x = 1 + horizontalPadding();
    if (!m_icon.isNull()) {
        paintIcon(painter, QRectF(x, (height() - 12) / 2.0, 12, 12), m_icon, 12, m_color);
        x += iconSpace();
    }
    painter.setPen(m_color);
    painter.drawText(QRectF(x, 0, width() - x - horizontalPadding() - 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     shownLabel());
}
