#include "features/front_desk/currentstayslist.h"

#include "ui/theme.h"
#include "core/query/querycache.h"
#include "core/repositories/roomsrepository.h"
#include "core/rooms/roomsproviders.h"
#include "ui/confirmation.h"
#include "features/front_desk/frontdeskservices.h"
#include "ui/appbutton.h"
#include "core/format.h"
#include "ui/sectiontitle.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

namespace {

constexpr int rowPadding = 16;
constexpr int rowWidth = 520;

QLabel *plainLabel(const QString &text, TextStyle style)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

} // namespace

QCoro::Task<> confirmCheckOut(QWidget *context, Stay stay, RoomsRepository &rooms, QueryCache &cache)
{
    auto asked = askToConfirm(
        context, {.title = QStringLiteral("Check out ") + stay.guestName + u'?',
                  .message = QStringLiteral("Room ") + stay.roomLabel
                             + QStringLiteral("'s QR stops working immediately and any open guest screens are closed."),
                  .confirmLabel = QStringLiteral("Check out")});
    if (!co_await asked)
        co_return;
    auto call = rooms.checkOut(stay.id);
    co_await call;
    invalidateStays(cache);
    showToast(QStringLiteral("Checked out"), QStringLiteral("Room ") + stay.roomLabel + QStringLiteral(" QR is now inactive."));
}

CurrentStayRow::CurrentStayRow(const Stay &stay, CheckOut checkOut, QWidget *parent)
    : QWidget(parent)
    , m_stay(stay)
    , m_checkOut(new AppButton(QStringLiteral("Check out"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    auto *texts = new QWidget;
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(2);
    textLayout->addWidget(plainLabel(QStringLiteral("Room ") + stay.roomLabel + QStringLiteral(" · ") + stay.guestName,
                                     TextStyle::titleSmall));
    textLayout->addWidget(plainLabel(QStringLiteral("Reg: ") + stay.registrationNumber + QStringLiteral(" · In: ")
                                         + formatDateTime(stay.checkInAt) + QStringLiteral(" · Out: ")
                                         + formatDateTime(stay.checkOutAt),
                                     TextStyle::bodySmall));

    m_checkOut->setLeadingIcon(FrontDeskIcons::logout);
    m_checkOut->setTaskAction(std::move(checkOut));

    m_layout->setContentsMargins(rowPadding, rowPadding, rowPadding, rowPadding);
    m_layout->setSpacing(12);
    m_layout->addWidget(texts, 1);
    m_layout->addWidget(m_checkOut, 0, Qt::AlignVCenter);
}

void CurrentStayRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawPath(path);
}

void CurrentStayRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool stacked = width() < rowWidth;
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setAlignment(m_checkOut, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
    updateGeometry();
}

CurrentStaysList::CurrentStaysList(FrontDeskServices &services, QWidget *parent)
    : SectionCard(parent)
    , m_services(services)
    , m_title(new SectionTitle(FrontDeskIcons::bed, QStringLiteral("Current stays"), QStringLiteral("0")))
    , m_progress(new QProgressBar)
    , m_message(new QLabel)
    , m_list(new QWidget)
    , m_listLayout(new QVBoxLayout(m_list))
{
    addWidget(m_title);
    contentLayout()->addSpacing(16);
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    addWidget(m_progress);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setFont(appFont(14));
    addWidget(m_message);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(12);
    addWidget(m_list);

    services.activeStays->watch(this, [this] { rebuild(); });
    rebuild();
}

void CurrentStaysList::rebuild()
{
    const StaysQuery &query = *m_services.activeStays;
    const std::optional<QList<Stay>> &stays = query.data();
    m_title->setCount(QString::number(stays ? stays->size() : 0));

    const bool failed = !stays && query.status() == QueryStatus::error;
    m_progress->setVisible(!stays && !failed);
    m_message->setVisible(failed || (stays && stays->isEmpty()));
    if (failed) {
        m_message->setText(query.error()->message());
        m_message->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::error.name()));
    } else {
        m_message->setText(QStringLiteral("No guests are currently checked in."));
        m_message->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    }

    for (CurrentStayRow *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    if (stays) {
        for (const Stay &stay : *stays) {
            // The repository and the cache outlive the page; the row may not outlast the call.
            auto *row = new CurrentStayRow(stay, [this, stay, &rooms = m_services.rooms, &cache = m_services.cache] {
                return confirmCheckOut(this, stay, rooms, cache);
            });
            m_listLayout->addWidget(row);
            m_rows.append(row);
        }
    }
    m_list->setVisible(!m_rows.isEmpty());
}
