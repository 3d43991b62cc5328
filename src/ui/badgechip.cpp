#include "ui/badgechip.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

BadgeChip::BadgeChip(const QString &label, const QColor &color, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_color(color)
    , m_background(AppColor::withOpacity(color, 0.1))
    , m_border(AppColor::withOpacity(color, 0.3))
    , m_compact(compact)
{
    setFont(appFont(compact ? 11 : 12, 600));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void BadgeChip::setLabel(const QString &label)
{
    m_label = label;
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
    const int room = width() - 2 * horizontalPadding() - 2 - iconSpace();
    return fontMetrics().elidedText(m_label, Qt::ElideRight, std::max(0, room));
}

QSize BadgeChip::sizeHint() const
{
    const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(m_label));
    const int line = qCeil(font().pixelSize() * 1.5);
    return {text + 2 * horizontalPadding() + 2 + iconSpace(), line + 4 + 2};
}

QSize BadgeChip::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    return {2 * horizontalPadding() + 2 + iconSpace() + ellipsis, hint.height()};
}

void BadgeChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, body.height() / 2, body.height() / 2);
    painter.fillPath(path, m_background);
    painter.setPen(QPen(m_border, 1));
    painter.drawPath(path);

    qreal x = 1 + horizontalPadding();
    if (!m_icon.isNull()) {
        paintIcon(painter, QRectF(x, (height() - 12) / 2.0, 12, 12), m_icon, 12, m_color);
        x += iconSpace();
    }
    painter.setPen(m_color);
    painter.drawText(QRectF(x, 0, width() - x - horizontalPadding() - 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     shownLabel());
}
