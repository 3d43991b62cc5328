/*
 * Extends a counter tile with a footer of active and inactive counts, a turning chevron and a ring
 * for the open state. setCounts gives the total to the base tile and both numbers to the footer.
 * setOpen changes the state and starts an animation whose steps reach the footer through setTurn,
 * with 0 for closed and 1 for open. A tap runs the given callback; the state itself changes only
 * in setOpen, so the owner decides whether a tap opens the tile.
 */
#include "features/dashboard/togglestattile.h"

#include "features/dashboard/dashboardcolours.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr int chevronSize = 14;

} // namespace

// One line: the active part in green, the rest muted, cut with an ellipsis when too narrow;
// the chevron at the end.
class ToggleStatTile::Footer : public QWidget
{
public:
    Footer()
    {
        setFont(appFont(11));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setCounts(qsizetype total, qsizetype active)
    {
        m_active = QStringLiteral("%1 active").arg(active);
        // The inactive count is derived: a total of 15 with 12 active gives 3. active must not
        // exceed total, or the number shown would be negative.
        m_rest = QStringLiteral(" · %1 inactive").arg(total - active);
        update();
    }
    void setTurn(qreal turn)
    {
        m_turn = turn;
        update();
    }
    QString text() const { return m_active + m_rest; }

    // The width of 0 means the counts do not widen the tile; paintEvent shortens the text to
    // whatever width it gets. The height fits the taller of text and chevron.
    QSize sizeHint() const override { return {0, std::max(fontMetrics().height(), chevronSize)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics metrics = fontMetrics();
        const int textWidth = std::max(0, width() - chevronSize - 4);
        const QString active = metrics.elidedText(m_active, Qt::ElideRight, textWidth);
        painter.setPen(dashboardGreen);
        painter.drawText(QRect(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, active);
        const int used = metrics.horizontalAdvance(active);
        // The rest follows only when the active part was not shortened, so there is at most one
        // ellipsis. At 120 wide the text has 102; if the active part uses 50, the rest is fitted
        // into 52.
        if (active == m_active && used < textWidth) {
            painter.setPen(AppColor::mutedText);
            painter.drawText(QRect(used, 0, textWidth - used, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(m_rest, Qt::ElideRight, textWidth - used));
        }
        const QRectF chevron(width() - chevronSize, (height() - chevronSize) / 2.0, chevronSize, chevronSize);
        // Moves the origin to the centre of the chevron, turns, and moves back, so it spins in
        // place; a turn of 0.5 is 90 degrees. The transform is not undone, so the chevron has to
        // be drawn last.
        painter.translate(chevron.center());
        painter.rotate(180 * m_turn);
        painter.translate(-chevron.center());
        paintIcon(painter, chevron, Icons::expandMore, chevronSize, AppColor::mutedText);
    }

private:
    QString m_active;
    QString m_rest;
    qreal m_turn = 0;
};

ToggleStatTile::ToggleStatTile(const QString &label, AppIcon icon, std::function<void()> onTap, QWidget *parent)
    : StatTile(label, QStringLiteral("0"), icon, parent)
    , m_footer(new Footer)
    , m_turn(new QVariantAnimation(this))
{
    setFooter(m_footer);
    setOnTap(std::move(onTap));
    setCounts(0, 0);
    m_turn->setDuration(200);
    connect(m_turn, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_footer->setTurn(value.toReal()); });
}

void ToggleStatTile::setCounts(qsizetype total, qsizetype active)
{
    setValue(QString::number(total));
    m_footer->setCounts(total, active);
}

void ToggleStatTile::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_turn->stop();
    // Starts from where the chevron stands: closing at 0.4 of the way turns back from 0.4 without
    // a jump. Before the first run there is no current value, so the opposite end is used.
    m_turn->setStartValue(m_turn->currentValue().isValid() ? m_turn->currentValue() : QVariant(open ? 0.0 : 1.0));
    m_turn->setEndValue(open ? 1.0 : 0.0);
    m_turn->start();
    // The animation repaints just the footer, while the ring belongs to the tile.
    update();
}

QString ToggleStatTile::footerText() const
{
    return m_footer->text();
}

void ToggleStatTile::paintEvent(QPaintEvent *event)
{
    StatTile::paintEvent(event);
    if (!m_open)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.4), 2));
    painter.setBrush(Qt::NoBrush);
    // The bottom edge is raised by cardShadowSpace as well, which keeps the ring clear of that
    // strip. The inset of 1 leaves room for half of the 2 wide pen.
    const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1 - cardShadowSpace);
    painter.drawRoundedRect(ring, 11, 11);
}
