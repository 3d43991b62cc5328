/*
 * Lets a main service be dragged by its handle and dropped on the cell of another. The handle
 * waits until a left press has moved far enough, then runs a drag that carries the key; a cell
 * reads the key back, refuses its own and emits dropped with the other. Neither class reorders
 * anything: that is left to the receiver of the signal.
 */
#include "features/services/mainservicedrag.h"

#include "core/privatedrag.h"
#include "features/services/servicesparts.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int cellRadius = 12;
const QColor handleGrey(0x62, 0x6E, 0x84);

} // namespace

// The counterpart of draggedMainServiceKey; both have to use the same MIME type. The caller owns
// the result until a QDrag takes it over.
QMimeData *mainServiceDragData(const QString &key)
{
    return privateDragData(mainServiceKeyMimeType, key);
}

std::optional<QString> draggedMainServiceKey(const QMimeData *data)
{
    return privateDragText(data, mainServiceKeyMimeType);
}

MainServiceDragHandle::MainServiceDragHandle(const QString &key, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_key(key)
    , m_label(label)
{
    setFixedSize(sizeHint());
    setToolTip(QStringLiteral("Reorder main service"));
    setAccessibleName(QStringLiteral("Reorder main service"));
    setCursor(Qt::OpenHandCursor);
}

// Draws the label as a raised chip. A text 80 wide and 18 high gives a chip of 112 by 38 and, with
// 6 for the shadow on each side, a pixmap of 124 by 50; at a pixel ratio of 2 that is 248 by 100
// pixels.
QPixmap MainServiceDragHandle::dragChip() const
{
    const QFont font = appFont(14, 600);
    const QFontMetrics metrics(font);
    constexpr int shadow = 6;
    const QSize chip(metrics.horizontalAdvance(m_label) + 32, metrics.height() + 20);
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(chip.width() + 2 * shadow, chip.height() + 2 * shadow) * ratio);
    // Set before the painter is opened, so everything below is drawn in logical units.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved up by 2, which leaves 4 above the chip and 8 below, where the shadow falls.
    const QRectF box(shadow, shadow - 2, chip.width(), chip.height());
    // A soft shadow below the raised chip, darkest near it.
    for (int ring = shadow; ring > 0; --ring) {
        painter.setPen(Qt::NoPen);
        // The rings are nearly transparent and add up: all six overlap beside the chip, only the
        // largest reaches the rim.
        painter.setBrush(QColor(0x12, 0x1A, 0x2B, 6));
        painter.drawRoundedRect(box.adjusted(-ring, -ring + 3, ring, ring + 3), cellRadius + ring, cellRadius + ring);
    }
    painter.setBrush(AppColor::surface);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawRoundedRect(box, cellRadius, cellRadius);
    painter.setFont(font);
    painter.setPen(AppColor::text);
    painter.drawText(box, Qt::AlignCenter, m_label);
    return pixmap;
}

void MainServiceDragHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    paintIcon(painter, QRectF(rect()), ServiceIcons::dragIndicator, 22, handleGrey);
}

void MainServiceDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void MainServiceDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    // A release leaves m_pressedAt set, so the held button is tested as well. The distance is the
    // sum of both axes: at a start distance of 10, moving 6 across and 4 down begins the drag.
    if (m_pressedAt && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared first, so that later moves cannot start another drag without a new press.
        m_pressedAt.reset();
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void MainServiceDragHandle::startDrag()
{
    auto *drag = new QDrag(this);
    drag->setMimeData(mainServiceDragData(m_key));
    const QPixmap chip = dragChip();
    drag->setPixmap(chip);
    // In logical units, not pixels: a chip image of 124 by 50 is held at 62, 25, its middle.
    drag->setHotSpot(QPoint(int(chip.deviceIndependentSize().width() / 2), int(chip.deviceIndependentSize().height() / 2)));
    // Faded before exec, which returns only when the drag is over.
    m_opacity = 0.3;
    update();
    // The platform's drag loop; the drop is handled by the cell it lands on. A refresh can
    // remove this card meanwhile, and this handle with it.
    const QPointer<MainServiceDragHandle> self(this);
    drag->exec(Qt::MoveAction);
    if (!self)
        return;
    m_opacity = 1;
    update();
}

MainServiceDropCell::MainServiceDropCell(const QString &key, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_key(key)
    , m_content(content)
    , m_fade(new QVariantAnimation(this))
{
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    // Keeps a band free for the frame, which the content would otherwise cover. It is there
    // without a highlight too, so the content does not shift when one appears.
    layout->setContentsMargins(borderWidth, borderWidth, borderWidth, borderWidth);
    layout->addWidget(content);
    m_fade->setDuration(120);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// Yields nothing both for data without a main service key and for the cell's own key, so dropping
// a card on itself is refused like a foreign drag.
std::optional<QString> MainServiceDropCell::draggedKey(const QDropEvent *event) const
{
    std::optional<QString> dragged = draggedMainServiceKey(event->mimeData());
    if (dragged == m_key)
        return std::nullopt;
    return dragged;
}

bool MainServiceDropCell::accepts(const QDropEvent *event) const
{
    return draggedKey(event).has_value();
}

void MainServiceDropCell::dragEnterEvent(QDragEnterEvent *event)
{
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setHighlighted(true);
}

void MainServiceDropCell::dragMoveEvent(QDragMoveEvent *event)
{
    if (accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainServiceDropCell::dragLeaveEvent(QDragLeaveEvent *event)
{
    setHighlighted(false);
    QWidget::dragLeaveEvent(event);
}

void MainServiceDropCell::dropEvent(QDropEvent *event)
{
    // A drop is not followed by a leave event, so the highlight has to be ended here, also for a
    // refused drop.
    setHighlighted(false);
    const std::optional<QString> dragged = draggedKey(event);
    if (!dragged) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Stays last: a receiver may rebuild the page and this cell with it.
    Q_EMIT dropped(*dragged);
}

void MainServiceDropCell::setHighlighted(bool highlighted)
{
    // Without this, a repeated call would start the fade over.
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    m_fade->stop();
    // One animation serves both ways: backward runs the same range from 1 to 0.
    m_fade->setDirection(highlighted ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_fade->start();
}

void MainServiceDropCell::paintEvent(QPaintEvent *)
{
    // The animated value counts only while the fade runs; at rest m_highlighted decides between
    // full and none.
    const qreal shown = m_fade->state() == QAbstractAnimation::Running ? m_fade->currentValue().toReal()
                                                                        : (m_highlighted ? 1.0 : 0.0);
    if (shown <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, shown), borderWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so half its width keeps the frame inside the widget: a width
    // of 3 would give 1.5, hence the division by 2.0.
    const qreal inset = borderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cellRadius, cellRadius);
}
