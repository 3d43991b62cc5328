/*
 * Lays out one request from top to bottom and wires its buttons to the shared RequestActions. The
 * content is built once in the constructor from a record that the card holds by shared pointer and
 * does not replace. After that only the permission can change the card: applyCanManage() shows or
 * hides the status row and the banner's acknowledge button. The changes themselves run in
 * RequestActions, matched to the buttons by request id and status value.
 */
#include "features/requests/servicerequestcard.h"

#include "core/format.h"
#include "features/requests/requestactions.h"
#include "ui/appbutton.h"
#include "ui/badgechip.h"
#include "ui/flowlayout.h"
#include "ui/livelist/statusviews.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor amber{0xF5, 0x9E, 0x0B};

QColor faintMuted()
{
    return AppColor::withOpacity(AppColor::mutedText, 0.7);
}
} // namespace

ServiceRequestCard::ServiceRequestCard(RequestPtr request, const State<AuthState> &auth, RequestActions &actions,
                                       QWidget *parent)
    : SectionCard(parent)
    , m_request(std::move(request))
{
    const ServiceRequest &r = *m_request;
    QVBoxLayout *content = contentLayout();
    content->setSpacing(0);
    // Without a pending guest action m_banner stays null, which applyCanManage() has to allow for.
    if (r.guestActionPending) {
        setAccentColor(amber);
        m_banner = new GuestActionBanner(QStringLiteral("Cancelled by guest"),
                                         [&actions, id = r.id] { actions.acknowledge(id); });
        content->addWidget(m_banner);
        content->addSpacing(12);
    }
    content->addWidget(buildHeader());
    content->addSpacing(4);
    QString when = formatDateTime(r.createdAt);
    // The name is added only when it is there and not empty, so the line never ends in a lone
    // separator.
    if (r.guestName && !r.guestName->isEmpty())
        when += QStringLiteral(" · ") + *r.guestName;
    content->addWidget(makeCardLabel(when, 12, 400, AppColor::mutedText));
    content->addSpacing(12);
    content->addWidget(buildServiceBox());
    // Must be built before the permission is applied below, as applyCanManage() uses the row
    // without a null check.
    m_statusRow = buildStatusRow(actions);
    content->addWidget(m_statusRow);

    const QString permission = requestPermissionKey(r.category);
    // Sets the row from the current sign-in, so the card starts out right; the selection below
    // takes care of later changes. The permission key is copied into that selection because the
    // local variable ends with the constructor.
    applyCanManage(hasPermission(auth.value(), permission));
    auth.select(this, [permission](const AuthState &state) { return hasPermission(state, permission); },
                [this](bool canManage) { applyCanManage(canManage); });
}

QWidget *ServiceRequestCard::buildHeader()
{
    const ServiceRequest &r = *m_request;
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(makeCardLabel(QStringLiteral("Room ") + r.roomLabel, 18, 600, AppColor::text, false));
    flow->addWidget(makeStatusBadge(requestStatusLabel(r.status), requestStatusWireValue(r.status)));
    auto *category = new BadgeChip(serviceCategoryLabel(r.category), AppColor::text);
    category->setBackground(Qt::transparent);
    category->setBorderColor(AppColor::outline);
    flow->addWidget(category);
    if (r.source == QLatin1String("ai_concierge"))
        flow->addWidget(makeAiConciergeBadge());
    return row;
}

QWidget *ServiceRequestCard::buildServiceBox()
{
    const ServiceRequest &r = *m_request;
    auto *box = new CardBox(CardBox::tint(), QColor());
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    column->addWidget(makeCardLabel(shownServiceName(r), 14, 500, AppColor::text));
    // With a translation the name above is the translated one, so the original follows in fainter
    // text. Without one the original is already shown and is not repeated.
    if (r.serviceNameTranslated)
        column->addWidget(makeCardLabel(r.serviceName, 12, 400, faintMuted()));
    // The translated note is preferred and the original steps in when there is none. If both
    // exist, the original follows below in small print; if only one exists, it appears once.
    if (r.note || r.noteTranslated) {
        column->addSpacing(4);
        column->addWidget(makeCardLabel(QStringLiteral("Note: ") + r.noteTranslated.value_or(r.note.value_or(QString())),
                                        14, 400, AppColor::mutedText));
    }
    if (r.note && r.noteTranslated)
        column->addWidget(makeCardLabel(*r.note, 12, 400, faintMuted()));
    return box;
}

QWidget *ServiceRequestCard::buildStatusRow(RequestActions &actions)
{
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 8);
    // The gap of 16 above the buttons belongs to the row itself, so it disappears with the row
    // when the permission is missing.
    flow->setContentsMargins(0, 16, 0, 0);
    for (RequestStatus status : requestStatuses) {
        auto *button = makeStatusChoiceButton(
            requestStatusLabel(status), status == m_request->status,
            [&actions, request = m_request, status] { actions.changeStatus(*request, status); },
            status == RequestStatus::cancelled ? LiveIcons::cancel : AppIcon::none());
        // The id and status value are the same pair that changeStatus() passes on when it runs a
        // change, so the busy state lands on the button that was pressed.
        actions.showBusy(button, m_request->id, requestStatusWireValue(status));
        flow->addWidget(button);
        m_statusButtons.append(button);
    }
    return row;
}

// Called from the constructor and again on each permission change. Hiding the whole row covers all
// status buttons, so none needs a check of its own.
void ServiceRequestCard::applyCanManage(bool canManage)
{
    m_canManage = canManage;
    m_statusRow->setVisible(canManage);
    if (m_banner)
        m_banner->setAcknowledgeVisible(canManage);
}
