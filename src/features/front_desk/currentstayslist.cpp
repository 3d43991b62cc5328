#include "features/front_desk/currentstayslist.h"

#include "ui/theme.h"
#include "core/query/querycache.h"
#include "core/repositories/roomsrepository.h"
#include "core/rooms/roomsproviders.h"
#include "features/front_desk/frontdeskservices.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "core/format.h"
#include "ui/sectiontitle.h"
#include "ui/toast.h"
#include "ui/wrappinglabel.h"

#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

namespace {

constexpr int rowPadding = 16;
constexpr int rowWidth = 520;

// Keeps its lines for the width it was last laid out at: with many rows, every pass of the
// page's layout would otherwise lay each text out again.
QLabel *plainLabel(const QString &text, TextStyle style)
{
    auto *label = new WrappingLabel(text);
    applyTextStyle(label, style);
    return label;
}

QString roomAndGuest(const Stay &stay)
{
    return QStringLiteral("Room ") + stay.roomLabel + QStringLiteral(" · ") + stay.guestName;
}

QString stayTimes(const Stay &stay)
{
    return QStringLiteral("Reg: ") + stay.registrationNumber + QStringLiteral(" · In: ") + formatDateTime(stay.checkInAt)
           + QStringLiteral(" · Out: ") + formatDateTime(stay.checkOutAt);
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
    , m_title(plainLabel(roomAndGuest(stay), TextStyle::titleSmall))
    , m_times(plainLabel(stayTimes(stay), TextStyle::bodySmall))
    , m_checkOut(new AppButton(QStringLiteral("Check out"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    auto *texts = new QWidget;
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(2);
    textLayout->addWidget(m_title);
    textLayout->addWidget(m_times);

    m_checkOut->setLeadingIcon(FrontDeskIcons::logout);
    m_checkOut->setTaskAction([this, checkOut = std::move(checkOut)] { return checkOut(m_stay); });

    m_layout->setContentsMargins(rowPadding, rowPadding, rowPadding, rowPadding);
    m_layout->setSpacing(12);
    m_layout->addWidget(texts, 1);
    m_layout->addWidget(m_checkOut, 0, Qt::AlignVCenter);
}

void CurrentStayRow::showStay(const Stay &stay)
{
    m_stay = stay;
    m_title->setText(roomAndGuest(stay));
    m_times->setText(stayTimes(stay));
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

    showRows(stays.value_or(QList<Stay>()));
    // Showing a list that shows already would lay all its rows out again at once, at
    // whatever width it has before the page is laid out.
    if (m_rows.isEmpty() != m_list->isHidden())
        m_list->setHidden(m_rows.isEmpty());
}

void CurrentStaysList::showRows(const QList<Stay> &stays)
{
    // Rows are kept by stay: a check-out under way keeps its spinner, and its refusal has a
    // button to show on, whatever reads come in meanwhile.
    QHash<QString, CurrentStayRow *> previous;
    for (CurrentStayRow *row : std::as_const(m_rows)) {
        m_listLayout->removeWidget(row);
        previous.insert(row->stay().id, row);
    }
    m_rows.clear();
    for (const Stay &stay : stays) {
        CurrentStayRow *row = previous.take(stay.id);
        if (row) {
            row->showStay(stay);
        } else {
            // The repository and the cache outlive the page; the row may not outlast the call.
            row = new CurrentStayRow(stay, [this, &rooms = m_services.rooms, &cache = m_services.cache](Stay shown) {
                return confirmCheckOut(this, std::move(shown), rooms, cache);
            });
        }
        m_listLayout->addWidget(row);
        m_rows.append(row);
    }
    qDeleteAll(previous);
}
