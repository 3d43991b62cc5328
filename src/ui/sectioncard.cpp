#include "ui/sectioncard.h"

#include "ui/screenwidth.h"
#include "ui/theme.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <cmath>

namespace {

constexpr qreal cardRadius = 12;

// The card's column. A top-aligned box layout is placed no wider than its maximum width, and
// when a single row grows sideways that row's width limit becomes the column's: every row
// would be narrowed to it. Rows keep their limits to themselves here.
class TopColumn : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;

    QSize maximumSize() const override { return {QLAYOUTSIZE_MAX, QVBoxLayout::maximumSize().height()}; }
};

} // namespace

namespace {

// Draws the decoration itself: antialiased paths over the whole card.
void drawCardDecoration(QPainter &painter, const QRectF &rect, qreal borderWidth, const QColor &borderColor, bool shadow)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = shadow ? rect.adjusted(0, 0, 0, -cardShadowSpace) : rect;
    if (shadow) {
        // #121A2B at alpha 13, offset 1 down, blurred over about 3 pixels.
        QColor shade = AppColor::text;
        for (int step = 0; step < 3; ++step) {
            shade.setAlpha(13 / (step + 1));
            QPainterPath path;
            path.addRoundedRect(body.translated(0, 1).adjusted(-step * 0.5, 0, step * 0.5, step * 0.5 + 0.5), cardRadius, cardRadius);
            painter.fillPath(path, shade);
        }
    }
    // The border lies inside the body, as a box decoration's border does.
    const qreal half = borderWidth / 2;
    QPainterPath path;
    path.addRoundedRect(body.adjusted(half, half, -half, -half), cardRadius - half, cardRadius - half);
    painter.fillPath(path, Qt::white);
    if (borderWidth > 0) {
        painter.setPen(QPen(borderColor, borderWidth));
        painter.drawPath(path);
    }
    painter.restore();
}

// The corners and edges of a card reach this far in from its sides (the radius, the border
// and the shadow); between them every row and column is the same.
constexpr int sliceMargin = 16;

// The decoration of a small card, drawn once per look and device pixel ratio: larger cards
// are drawn from it in nine slices, which costs a fraction of the paths.
const QPixmap &decorationSlices(qreal borderWidth, const QColor &borderColor, bool shadow, qreal ratio)
{
    static QHash<QString, QPixmap> slices;
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(borderWidth).arg(borderColor.rgba()).arg(shadow).arg(ratio);
    auto found = slices.find(key);
    if (found == slices.end()) {
        const QSize size(2 * sliceMargin + 1, 2 * sliceMargin + 1 + cardShadowSpace);
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawCardDecoration(painter, QRectF(QPointF(0, 0), size), borderWidth, borderColor, shadow);
        painter.end();
        found = slices.insert(key, pixmap);
    }
    return *found;
}

} // namespace

void paintCardDecoration(QPainter &painter, const QRectF &rect, qreal borderWidth, const QColor &borderColor, bool shadow)
{
    // Slices line up with the pixels only on whole-pixel positions without scaling.
    const QRect whole = rect.toRect();
    const QTransform &transform = painter.transform();
    const bool sliceable = QRectF(whole) == rect && whole.width() > 2 * sliceMargin
        && whole.height() > 2 * sliceMargin + cardShadowSpace && transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::round(transform.dx()) && transform.dy() == std::round(transform.dy());
    if (!sliceable) {
        drawCardDecoration(painter, rect, borderWidth, borderColor, shadow);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QMargins margins(sliceMargin, sliceMargin, sliceMargin, sliceMargin + cardShadowSpace);
    qDrawBorderPixmap(&painter, whole, margins, decorationSlices(borderWidth, borderColor, shadow, ratio));
}

SectionCard::SectionCard(QWidget *parent)
    : QWidget(parent)
    , m_layout(new TopColumn(this))
{
    m_layout->setSpacing(0);
    // Content stays at the top when a grid stretches the card to the height of its row.
    m_layout->setAlignment(Qt::AlignTop);
    applyMargins();
}

void SectionCard::addWidget(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    m_layout->addWidget(widget, stretch, alignment);
}

void SectionCard::setPadding(const QMargins &padding)
{
    m_padding = padding;
    applyMargins();
}

QMargins SectionCard::padding() const
{
    if (m_padding)
        return *m_padding;
    const int inner = isCompactWidth(this) ? 16 : 20;
    return {inner, inner, inner, inner};
}

void SectionCard::setAccentColor(const QColor &color)
{
    m_accent = color;
    applyMargins();
    update();
}

void SectionCard::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover, bool(m_onTap));
}

qreal SectionCard::borderWidth() const
{
    return m_accent.isValid() ? 2 : 1;
}

void SectionCard::applyMargins()
{
    const int border = int(borderWidth());
    const QMargins inner = padding() + QMargins(border, border, border, border + cardShadowSpace);
    if (m_layout->contentsMargins() != inner)
        m_layout->setContentsMargins(inner);
}

void SectionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor border = m_accent.isValid() ? AppColor::withOpacity(m_accent, 0.6) : AppColor::outline;
    paintCardDecoration(painter, QRectF(rect()), borderWidth(), border);
    if (m_onTap && (m_hovered || m_pressed)) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -cardShadowSpace), cardRadius, cardRadius);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, AppColor::withOpacity(AppColor::text, m_pressed ? 0.06 : 0.03));
    }
}

void SectionCard::resizeEvent(QResizeEvent *event)
{
    // The default inner margin follows the window's width.
    applyMargins();
    QWidget::resizeEvent(event);
}

void SectionCard::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void SectionCard::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void SectionCard::mousePressEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SectionCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
        if (rect().contains(event->position().toPoint()) && m_onTap) {
            const auto onTap = m_onTap;
            onTap();
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
