/*
 * Shows one room's recorded activity under a header with "Back" and a summary line. The
 * constructor builds the header, then points m_detail at the room's read; rebuild is that query's
 * callback and draws a skeleton, an error card or the timeline, which setBody puts in place of the
 * previous body. isLoadingShown and isErrorShown judge by the body widget itself, not by the
 * query.
 */
#include "features/insights/roomactivitydetailview.h"

#include "core/format.h"
#include "core/insights/insightsqueries.h"
#include "core/insights/roomtimeline.h"
#include "features/insights/plainlabel.h"
#include "features/insights/roomentries.h"
#include "ui/appbutton.h"
#include "ui/emptystate.h"
#include "ui/skeletonlines.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr AppIcon chevronLeft{0xe5cb};

} // namespace

QString RoomActivityDetailView::summaryText(const RoomActivityDetail &detail)
{
    return QString::number(detail.foodOrders) + QStringLiteral(" orders · ") + formatMoney(detail.foodSpend)
        + QStringLiteral(" spend · ") + QString::number(detail.serviceRequests) + QStringLiteral(" service requests");
}

RoomActivityDetailView::RoomActivityDetailView(AppContext &context, const RoomActivityRow &row, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_row(row)
    , m_detail([this] { rebuild(); })
    , m_back(new AppButton(QStringLiteral("Back"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_summary(plainLabel(QStringLiteral("—"), TextStyle::bodyMedium))
{
    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(16);
    m_back->setLeadingIcon(chevronLeft);
    // Clearing the selection is all that happens here; InsightsPage hears of it and removes this
    // view.
    m_back->setAction([&context] { context.read(selectedRoomProvider).set(std::nullopt); });
    headerLayout->addWidget(m_back, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(plainLabel(QStringLiteral("Room ") + row.roomLabel, TextStyle::headlineSmall));
    m_summary->setStyleSheet(QStringLiteral("color: %1").arg(AppColor::mutedText.name()));
    m_summary->setWordWrap(true);
    titles->addWidget(m_summary);
    headerLayout->addLayout(titles, 1);
    addSection(header);

    // Comes last, since rebuild writes to m_summary and adds its body below the header.
    m_detail.set(roomActivityDetailProvider(context, RoomActivityKey::of(row)));
}

void RoomActivityDetailView::setBody(QWidget *body)
{
    if (m_body) {
        removeSection(m_body);
        // Deleted later because the call can come from the retry inside this very body.
        m_body->deleteLater();
    }
    m_body = body;
    addSection(body);
}

void RoomActivityDetailView::rebuild()
{
    const std::optional<RoomActivityDetail> &detail = m_detail.data();
    m_summary->setText(detail ? summaryText(*detail) : QStringLiteral("—"));
    // Cleared before the early return, so loading and failure leave it empty; otherwise it lists
    // the entries in the order shown.
    m_shown.clear();
    if (!detail) {
        // Looked at only without a value, so a failed reload keeps the earlier timeline.
        if (m_detail.status() == QueryStatus::error) {
            auto *card = new SectionCard;
            // Copied into the retry action, which runs long after this call has returned.
            const RoomActivityKey key = RoomActivityKey::of(m_row);
            card->addWidget(new ErrorState(m_detail.query()->error()->message(),
                                           [this, key] { roomActivityDetailProvider.discard(m_context, key); }));
            setBody(card);
        } else if (!isLoadingShown()) {
            // A skeleton already in place is kept, so repeated calls during loading do not rebuild
            // it.
            setBody(new SkeletonLines(3, 96));
        }
        return;
    }

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QList<RoomTimelineEntry> entries = roomTimeline(*detail);
    if (entries.isEmpty()) {
        QLabel *none = plainLabel(QStringLiteral("No activity recorded for this room yet."), TextStyle::bodyMedium);
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, 32, 0, 32);
        layout->addWidget(none);
    }
    for (const RoomTimelineEntry &entry : entries) {
        if (const auto *order = std::get_if<Order>(&entry)) {
            layout->addWidget(new RoomOrderEntry(*order));
            m_shown.append(QStringLiteral("order:") + order->id);
        } else {
            // Whatever is not an order is taken to be a request; std::get throws for another kind,
            // so a new kind of entry needs its own branch above.
            const auto &request = std::get<ServiceRequest>(entry);
            layout->addWidget(new RoomRequestEntry(request));
            m_shown.append(QStringLiteral("request:") + request.id);
        }
    }
    setBody(column);
}

bool RoomActivityDetailView::isLoadingShown() const
{
    // Before the first setBody m_body is null, and the cast of null gives null, so the answer is
    // false.
    return qobject_cast<SkeletonLines *>(m_body) != nullptr;
}

bool RoomActivityDetailView::isErrorShown() const
{
    // The error sits inside a card, so it is searched for among the body's descendants, whereas
    // the skeleton is the body itself.
    return m_body && m_body->findChild<ErrorState *>() != nullptr;
}
