/*
 * Shows the active stays as cards and checks a guest out after a confirmation. Each change of the
 * active-stays query runs rebuild(), which sets the count, progress bar, message and model; the
 * row view then fills row widgets from the model through the callbacks given to it in the
 * constructor. A row's button hands a copy of its stay to confirmCheckOut(), whose cache
 * invalidation leads back to rebuild() through the query.
 */
#include "features/front_desk/currentstayslist.h"

#include "ui/theme.h"
#include "core/query/querycache.h"
#include "core/repositories/roomsrepository.h"
#include "core/rooms/roomsproviders.h"
#include "features/front_desk/currentstaysmodel.h"
#include "features/front_desk/frontdeskservices.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/sectiontitle.h"
#include "ui/toast.h"
#include "ui/widgetrowview.h"
#include "ui/wrappinglabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

namespace {

constexpr int rowPadding = 16;
// From this width on the button stands beside the texts, below it under them. heightKey() and
// resizeEvent() must compare with it alike, or a row is measured for a layout it does not have.
constexpr int rowWidth = 520;

QLabel *plainLabel(TextStyle style)
{
    auto *label = new WrappingLabel(QString());
    applyTextStyle(label, style);
    return label;
}

} // namespace

// The stay is taken by value, so the coroutine's frame keeps it through the waits even when the
// row is filled with another one meanwhile. The repository and the cache are references and have
// to outlive the call.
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
    // An exception thrown here leaves the coroutine at once, so a refused check-out neither
    // invalidates the cache nor shows the toast.
    co_await call;
    invalidateStays(cache);
    showToast(QStringLiteral("Checked out"), QStringLiteral("Room ") + stay.roomLabel + QStringLiteral(" QR is now inactive."));
}

// The text advances are built from the labels' fonts, after plainLabel() has applied the styles.
// Members are initialized in the order the class declares them, so the labels must stay declared
// before the advances.
CurrentStayRow::CurrentStayRow(CheckOut checkOut, QWidget *parent)
    : QWidget(parent)
    , m_title(plainLabel(TextStyle::titleSmall))
    , m_times(plainLabel(TextStyle::bodySmall))
    , m_checkOut(new AppButton(QStringLiteral("Check out"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_titleAdvances(m_title->font())
    , m_timesAdvances(m_times->font())
{
    auto *texts = new QWidget;
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(2);
    textLayout->addWidget(m_title);
    textLayout->addWidget(m_times);

    m_checkOut->setLeadingIcon(FrontDeskIcons::logout);
    // m_stay is read at the click, not when the row is made, so a refilled row checks out the
    // guest it shows then.
    m_checkOut->setTaskAction([this, checkOut = std::move(checkOut)] { return checkOut(m_stay); });

    m_layout->setContentsMargins(rowPadding, rowPadding, rowPadding, rowPadding);
    m_layout->setSpacing(12);
    m_layout->addWidget(texts, 1);
    m_layout->addWidget(m_checkOut, 0, Qt::AlignVCenter);
}

void CurrentStayRow::showStay(const Stay &stay)
{
    m_stay = stay;
    m_title->setText(CurrentStaysModel::roomAndGuest(stay));
    m_times->setText(CurrentStaysModel::stayTimes(stay));
}

// Works from the stay and width passed in, not from what this row shows, so one row can measure
// for all. At width 600 with a button 120 wide, 600 - 32 - 12 - 120 leaves 436: a text of up to
// 432 counts as one line, a longer one enters the key itself, as its wrapping depends on its
// words.
QString CurrentStayRow::heightKey(const Stay &stay, int width) const
{
    const bool stacked = width < rowWidth;
    // The button's width is asked for once and kept; -1 means not yet.
    if (m_checkOutWidth < 0)
        m_checkOutWidth = m_checkOut->sizeHint().width();
    const int textWidth = width - 2 * rowPadding - (stacked ? 0 : m_layout->spacing() + m_checkOutWidth);
    // A text on one line is as high whatever it says; a little room is left for the shaping
    // of the line, which can differ from the plain advance.
    const auto lines = [textWidth](const TextAdvances &advances, const QString &text) {
        return advances.of(text) + 4 <= textWidth ? QStringLiteral("one line") : text;
    };
    // The layout is part of the key because the same texts give another height once the button
    // stands below them.
    return (stacked ? QStringLiteral("stacked\n") : QStringLiteral("side by side\n"))
           + lines(m_titleAdvances, CurrentStaysModel::roomAndGuest(stay)) + u'\n'
           + lines(m_timesAdvances, CurrentStaysModel::stayTimes(stay));
}

bool CurrentStayRow::isBusy() const
{
    return m_checkOut->isRunning();
}

void CurrentStayRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel of inset keeps the one-pixel outline wholly inside the widget, where it is not
    // clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawPath(path);
}

void CurrentStayRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing the threshold changes the layout: 519 stacks, 520 does not. updateGeometry()
    // then tells the parent's layout that the size hint has changed.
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
    , m_model(new CurrentStaysModel(this))
    // Rows are kept by stay: a check-out under way keeps its spinner, and its refusal has a
    // button to show on, whatever reads come in meanwhile.
    , m_view(new WidgetRowView(
          {.create = [this] {
               // The repository and the cache outlive the page; the row may not outlast the call.
               return new CurrentStayRow([this, &rooms = m_services.rooms, &cache = m_services.cache](Stay shown) {
                   // The captured references bind to the repository and cache themselves and are
                   // passed on as arguments, so the coroutine reads neither this closure nor the
                   // list's members after a wait.
                   return confirmCheckOut(this, std::move(shown), rooms, cache);
               });
           },
           .fill = [this](QWidget *row, const QModelIndex &index) {
               static_cast<CurrentStayRow *>(row)->showStay(m_model->stay(index.row()));
           },
           .isBusy = [](QWidget *row) { return static_cast<CurrentStayRow *>(row)->isBusy(); },
           .heightKey = [this](const QWidget *measure, const QModelIndex &index, int width) {
               return static_cast<const CurrentStayRow *>(measure)->heightKey(m_model->stay(index.row()), width);
           }},
          12))
{
    addWidget(m_title);
    contentLayout()->addSpacing(16);
    // An empty range makes the bar show activity without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    addWidget(m_progress);
    // An error's message is shown literally, even if it contains markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setFont(appFont(14));
    addWidget(m_message);
    m_view->setModel(m_model);
    addWidget(m_view);

    services.activeStays->watch(this, [this] { rebuild(); });
    // Shows what the query already holds, without waiting for its next change.
    rebuild();
}

const QList<Stay> &CurrentStaysList::shownStays() const
{
    return m_model->stays();
}

CurrentStayRow *CurrentStaysList::row(int index) const
{
    // A null from the view stays null through the cast.
    return static_cast<CurrentStayRow *>(m_view->liveRow(index));
}

void CurrentStaysList::rebuild()
{
    const StaysQuery &query = *m_services.activeStays;
    const std::optional<QList<Stay>> &stays = query.data();
    m_title->setCount(QString::number(stays ? stays->size() : 0));

    // Only an error without data counts as failed: when a later read fails, the stays read before
    // stay on show. Without data and without an error, the progress bar shows instead.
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

    // The model is filled before its row count decides whether the view shows; no data becomes an
    // empty list.
    m_model->setStays(stays.value_or(QList<Stay>()));
    m_view->setVisible(m_model->rowCount() > 0);
}
