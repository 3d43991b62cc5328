/*
 * Lists the roles as cards and starts their creation, editing and deletion. The page watches the
 * roles query and builds a new grid of cards from its data on each change. Edits and deletions
 * never touch the cards: they discard the cached roles once the server has accepted them, and the
 * watcher brings the new list in. Both actions hold the app context rather than the page for the
 * work that may end after the page is gone.
 */
#include "features/roles/rolespage.h"

#include "core/attach.h"
#include "core/platformproviders.h"
#include "core/query/runwrite.h"
#include "core/staff/permissions.h"
#include "core/staff/staffqueries.h"
#include "features/roles/roleeditordialog.h"
#include "ui/adaptivemodal.h"
#include "ui/appbutton.h"
#include "ui/badgechip.h"
#include "ui/confirmdialog.h"
#include "ui/flowlayout.h"
#include "ui/iconactionbutton.h"
#include "ui/icons.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/responsivegrid.h"
#include "ui/sectioncard.h"
#include "ui/textlabel.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr AppIcon editOutline{0xe3c9};
constexpr AppIcon deleteOutline{0xe92e};

// The chips of one list, or "None" when it is empty.
QWidget *chipsOf(const QStringList &keys, const std::function<QString(const QString &)> &label,
                 const std::function<BadgeChip *(const QString &)> &chip)
{
    // A plain label stands in for the flow, so an empty list still fills its section.
    if (keys.isEmpty())
        return plainTextLabel(QStringLiteral("None"), TextStyle::bodySmall);
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &key : keys)
        flow->addWidget(chip(label(key)));
    return chips;
}

void showFailure(const ApiException &error)
{
    showErrorToast(error.message());
}

// The question belongs to the page and closes with it; once confirmed, the deletion outlives the
// page: its toast or refusal is shown and the list read again when the user has left meanwhile.
QCoro::Task<> deleteRoleFlow(QWidget *page, Role role, AppContext &context)
{
    // role is a by-value parameter kept in the coroutine frame, so it stays valid while the
    // question is open even if the list is rebuilt underneath.
    auto asked = askToConfirm(page, {.title = QStringLiteral("Delete \"") + role.name + QStringLiteral("\"?"),
                                     .message = QStringLiteral("Staff on this role must be moved to another role first."),
                                     .confirmLabel = QStringLiteral("Delete"),
                                     .destructive = true});
    if (!co_await asked)
        co_return;
    // Not awaited: the flow ends here while the deletion goes on. The callbacks therefore capture
    // the context and nothing of the page.
    runWrite(
        context.read(queryCacheProvider), context.read(staffRepositoryProvider).deleteRole(role.id),
        [&context] {
            showToast(QStringLiteral("Role deleted"));
            // Discarded on success only; a refusal goes to showFailure() and leaves the list
            // untouched.
            rolesProvider.discard(context);
        },
        &showFailure);
}

} // namespace

RoleCard::RoleCard(const Role &role, std::function<void()> onEdit, std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
{
    auto *card = new SectionCard;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    // The name and the badge share a flow, so on a narrow card the badge can wrap below a long
    // name.
    auto *title = new QWidget;
    auto *titleFlow = new FlowLayout(title, 8);
    titleFlow->setContentsMargins(0, 0, 0, 0);
    titleFlow->addWidget(plainTextLabel(role.name, appFont(15, 600), AppColor::text));
    // A preset differs by its badge alone; it gets the same two buttons as any other role.
    if (role.isPreset)
        titleFlow->addWidget(new BadgeChip(QStringLiteral("Preset"), AppColor::mutedText, true));
    // The stretch of 1 gives the title all spare width and keeps the buttons at the right edge.
    // They are aligned to the top so that they stay beside the first line when the title wraps.
    titleRow->addWidget(title, 1);
    auto *edit = new IconActionButton(editOutline, QStringLiteral("Edit"));
    edit->setOnPressed(std::move(onEdit));
    auto *remove = new IconActionButton(deleteOutline, QStringLiteral("Delete"), true);
    remove->setOnPressed(std::move(onDelete));
    titleRow->addWidget(edit, 0, Qt::AlignTop);
    titleRow->addWidget(remove, 0, Qt::AlignTop);
    card->contentLayout()->addLayout(titleRow);

    // Both sections go through this helper, which keeps the spacing equal: 12 above the heading, 6
    // between it and the chips.
    const auto section = [card](const QString &heading, QWidget *chips) {
        card->contentLayout()->addSpacing(12);
        card->addWidget(plainTextLabel(heading, TextStyle::bodySmall));
        card->contentLayout()->addSpacing(6);
        card->addWidget(chips);
    };
    // Access chips are transparent with an outline, alert chips use the brand colour, so the two
    // lists can be told apart at a glance.
    section(QStringLiteral("Access"), chipsOf(role.permissions, &permissionLabel, [](const QString &label) {
                auto *chip = new BadgeChip(label, AppColor::text, true);
                chip->setBackground(Qt::transparent);
                chip->setBorderColor(AppColor::outline);
                return chip;
            }));
    section(QStringLiteral("Gets alerts for"), chipsOf(role.notifyScopes, &alertScopeLabel, [](const QString &label) {
                return new BadgeChip(label, AppColor::brand, true);
            }));
    // Takes up the spare height when the card is stretched to match a taller neighbour, keeping
    // the content at the top.
    card->contentLayout()->addStretch(1);
}

RolesPage::RolesPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_roles(rolesProvider(context))
    , m_view(new QueryContent([this] { rolesProvider.discard(m_context); }))
{
    auto *header = new PageHeader(QStringLiteral("Roles"),
                                  QStringLiteral("Control what each role can access and which alerts they receive."));
    auto *create = new AppButton(QStringLiteral("New role"), AppButtonVariant::primary, AppButtonSize::h40);
    create->setLeadingIcon(Icons::add);
    create->setAction([this] { openRoleEditor(std::nullopt); });
    header->addAction(create);
    addSection(header);
    addSection(m_view);
    // The task is finished as soon as the cache entry is discarded; it does not wait for the new
    // read, whose result arrives through the watcher.
    setOnRefresh(
        [&context]() -> QCoro::Task<> {
            rolesProvider.discard(context);
            co_return;
        },
        context.read(timerServiceProvider));
    m_roles->watch(this, [this] { rebuild(); });
    // Fills the page from the query's present state; later changes come through the watcher above.
    rebuild();
}

void RolesPage::rebuild()
{
    // No value means nothing has been read yet, and the query itself is handed on to show that
    // state. An empty list is a value and gives a grid without cards.
    const std::optional<QList<Role>> &roles = m_roles->data();
    if (!roles) {
        m_view->showPending(*m_roles);
        return;
    }
    auto *grid = new ResponsiveGrid(340, 2);
    // Each callback holds its own copy of the role, because the list behind this reference can be
    // replaced while the card is still on screen.
    for (const Role &role : *roles)
        grid->addWidget(new RoleCard(role, [this, role] { openRoleEditor(role); }, [this, role] { confirmDeleteRole(role); }));
    m_view->showContent(grid);
}

void RolesPage::openRoleEditor(const std::optional<Role> &role)
{
    // A local reference lets the builder below capture the context without capturing the page.
    AppContext &context = m_context;
    // The dialog's save reads the roles again itself, so closing it needs no follow-up here.
    showAdaptiveModal<bool>(
        this, role ? QStringLiteral("Edit role") : QStringLiteral("New role"),
        [&context, role](std::function<void(std::optional<bool>)> close) -> QWidget * {
            // A successful save closes the modal with true; the result handler is empty, so the
            // value has no further effect.
            return new RoleEditorDialog(context, role, [close] { close(true); });
        },
        [](std::optional<bool>) {}, 560);
}

void RolesPage::confirmDeleteRole(const Role &role)
{
    attach(this, deleteRoleFlow(this, role, m_context), [] {});
}
