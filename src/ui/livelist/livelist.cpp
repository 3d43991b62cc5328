/*
 * Holds the parts that live pages share: the date test, the reload throttle, the empty card and
 * the loading placeholder. The throttle and the date test take the time from outside, through a
 * clock or a given day. The two widgets hold no feed state, so their owner decides when they are
 * shown and with which texts.
 */
#include "ui/livelist/livelist.h"

#include "platform/clock.h"
#include "ui/sectioncard.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

bool matchesLiveDateFilter(const QDateTime &createdAt, DateFilter filter, const std::optional<DateRange> &range,
                           const QDate &today)
{
    // With today at 10 March, addDays(-6) gives 4 March: an item of 4 March passes and one of 3
    // March does not. The conversion to local time comes first, since the same instant can fall on
    // another date in UTC.
    if (filter == DateFilter::week)
        return createdAt.toLocalTime().date() >= today.addDays(-6);
    return matchesDateFilter(filter, createdAt, today, range);
}

ManualRefreshThrottle::ManualRefreshThrottle(const Clock &clock)
    : m_clock(clock)
{
}

bool ManualRefreshThrottle::tryStart()
{
    const qint64 now = m_clock.monotonicMs();
    // A refused press leaves the noted time alone, so presses at 0, 2000 and 2500 ms start, fail
    // and start. Noting refusals too would let steady pressing block reloads for good.
    if (m_lastStartMs && now - *m_lastStartMs < intervalMs)
        return false;
    m_lastStartMs = now;
    return true;
}

namespace {

QLabel *centredLabel(const QFont &font, const QColor &color)
{
    // The text stays empty until setTexts fills it in.
    QLabel *label = plainTextLabel(QString(), font, color);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

LiveListEmptyCard::LiveListEmptyCard(AppIcon icon, QWidget *parent)
    : QWidget(parent)
    , m_title(centredLabel(appFont(14, 500), AppColor::text))
    , m_message(centredLabel(textStyleFont(TextStyle::bodyMedium), AppColor::mutedText))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new SectionCard;
    card->setPadding(40);
    outer->addWidget(card);

    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(iconPixmap(icon, 40, AppColor::mutedText, devicePixelRatioF()));
    iconLabel->setAlignment(Qt::AlignHCenter);
    card->addWidget(iconLabel);
    card->contentLayout()->addSpacing(12);
    card->addWidget(m_title);
    card->contentLayout()->addSpacing(4);
    card->addWidget(m_message);
}

void LiveListEmptyCard::setTexts(const QString &title, const QString &message)
{
    m_title->setText(title);
    m_message->setText(message);
}

QString LiveListEmptyCard::title() const
{
    return m_title->text();
}

QString LiveListEmptyCard::message() const
{
    return m_message->text();
}

namespace {
constexpr int skeletonBoxHeight = 220;
constexpr int skeletonGap = 16;
} // namespace

LiveListSkeleton::LiveListSkeleton(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LiveListSkeleton::sizeHint() const
{
    // The height is 2 * 220 + 16 = 456, which the Fixed vertical policy holds; the width is left
    // to the layout.
    return {0, 2 * skeletonBoxHeight + skeletonGap};
}

void LiveListSkeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::lightSurface);
    // The boxes start at 0 and 236, so the second ends at 456, the hinted height.
    for (int i = 0; i < 2; ++i)
        painter.drawRoundedRect(QRectF(0, i * (skeletonBoxHeight + skeletonGap), width(), skeletonBoxHeight), 12, 12);
}
