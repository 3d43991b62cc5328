/*
 * Shows the staff list and starts adding, editing, password resets and removal. The staff and role
 * queries both lead to rebuild(), which replaces the whole content from their current data.
 * Successful changes discard the cached staff list, and the new data comes back through the same
 * watch. Writes started here go through runWrite() with the query cache and capture the context
 * instead of the page, so they can finish after the page is gone.
 */
#include "features/staff/staffpage.h"

#include "core/attach.h"
#include "core/platformproviders.h"
#include "core/query/runwrite.h"
#include "core/staff/staffqueries.h"
#include "features/staff/addstaffform.h"
#include "features/staff/resetstaffpassworddialog.h"
#include "features/staff/staffaccessdialog.h"
#include "features/staff/staffrow.h"
#include "ui/adaptivemodal.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/icons.h"
#include "ui/outlinedbox.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/textlabel.h"
#include "ui/toast.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Uses nothing of the page, so it can report a failure after the page was closed.
void showFailure(const ApiException &error)
{
    showErrorToast(error.message());
}

// The question belongs to the page and closes with it; once confirmed, the removal outlives the
// page: the list is read again, or the refusal shown, when the user has left meanwhile.
QCoro::Task<> removeStaffFlow(QWidget *page, StaffMember member, AppContext &context)
{
    // The member is a parameter by value and so lives in the coroutine's frame: the row that asked
    // may be replaced while the question is open.
    auto asked = askToConfirm(page, {.title = QStringLiteral("Remove ") + member.name + u'?',
                                     .message = QStringLiteral("They are signed out everywhere and can no longer sign in."),
                                     .confirmLabel = QStringLiteral("Remove"),
                                     .destructive = true});
    if (!co_await asked)
        co_return;
    // Not awaited: the write is handed over and this coroutine ends at once. The page must not be
    // used in the callbacks, which may run after it is destroyed.
    runWrite(
        context.read(queryCacheProvider), context.read(staffRepositoryProvider).deleteStaff(member.id),
        [&context] { staffMembersProvider.discard(context); }, &showFailure);
}

} // namespace

StaffPage::StaffPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_staff(staffMembersProvider(context))
    , m_roles(rolesProvider(context))
    , m_view(new QueryContent([this] { staffMembersProvider.discard(m_context); }))
{
    auto *header = new PageHeader(
        QStringLiteral("Staff"),
        QStringLiteral("Add team members and assign each a role. They log in with their own email & password."));
    auto *add = new AppButton(QStringLiteral("Add staff"), AppButtonVariant::primary, AppButtonSize::h40);
    add->setLeadingIcon(Icons::add);
    add->setAction([this] { openAddStaff(); });
    header->addAction(add);
    addSection(header);
    addSection(m_view);
    // Discards both lists and ends without waiting for new data, which reaches the page through
    // the watchers below.
    setOnRefresh(
        [&context]() -> QCoro::Task<> {
            staffMembersProvider.discard(context);
            rolesProvider.discard(context);
            co_return;
        },
        context.read(timerServiceProvider));
    // Rows are built from the members and the roles together, so a change in either query rebuilds
    // them.
    m_staff->watch(this, [this] { rebuild(); });
    m_roles->watch(this, [this] { rebuild(); });
    // The watchers report later changes; this call shows what the queries hold already.
    rebuild();
}

// Rows are found as children of the current content, so the pointers last only until the next
// rebuild(). Without content, or while the empty notice is shown, the result is empty.
QList<StaffRow *> StaffPage::rows() const
{
    return m_view->content() ? m_view->content()->findChildren<StaffRow *>() : QList<StaffRow *>();
}

// Empty until the roles have loaded. The rows catch up through rebuild(), but a form keeps the
// list it was opened with.
QList<Role> StaffPage::loadedRoles() const
{
    return m_roles->data().value_or(QList<Role>());
}

// Only missing staff data leads to the pending view. The roles are not waited for, so rows can
// appear first and be rebuilt when the roles arrive.
void StaffPage::rebuild()
{
    const std::optional<QList<StaffMember>> &staff = m_staff->data();
    if (!staff) {
        m_view->showPending(*m_staff);
        return;
    }
    if (staff->isEmpty()) {
        auto *empty = new OutlinedBox(32);
        QLabel *text = plainTextLabel(QStringLiteral("No staff yet. Add your first team member above."), appFont(14),
                                      AppColor::mutedText);
        text->setAlignment(Qt::AlignCenter);
        empty->column()->addWidget(text);
        m_view->showContent(empty);
        return;
    }
    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QList<Role> roles = loadedRoles();
    for (const StaffMember &member : *staff) {
        // Each callback keeps its own copy of the member, because the list behind the loop
        // variable belongs to the query and can be replaced by a reload.
        layout->addWidget(new StaffRow(member, roles,
                                       {.update = [this, member](QJsonObject body) { updateStaffMember(member, std::move(body)); },
                                        .editAccess = [this, member] { openStaffAccess(member); },
                                        .resetPassword = [this, member] { resetStaffPasswordFlow(member); },
                                        .remove = [this, member] { confirmRemoveStaff(member); }}));
    }
    m_view->showContent(list);
}

void StaffPage::updateStaffMember(const StaffMember &member, QJsonObject body)
{
    // A local reference lets the callback capture the context by itself; using m_context inside it
    // would capture this, which may be gone by then.
    AppContext &context = m_context;
    // Tied to the cache: the list is read again, or the refusal shown, when the page is gone too.
    runWrite(
        context.read(queryCacheProvider), context.read(staffRepositoryProvider).updateStaff(member.id, std::move(body)),
        [&context](const StaffMember &) { staffMembersProvider.discard(context); }, &showFailure);
}

// The forms have the list read again after a save themselves, so closing them needs no
// follow-up here.
void StaffPage::openAddStaff()
{
    AppContext &context = m_context;
    // The roles are copied when the modal opens. A successful save closes it with true, and the
    // callback for the result has nothing left to do.
    showAdaptiveModal<bool>(
        this, QStringLiteral("Add staff member"),
        [&context, roles = loadedRoles()](std::function<void(std::optional<bool>)> close) -> QWidget * {
            return new AddStaffForm(context, roles, [close] { close(true); });
        },
        [](std::optional<bool>) {}, 520);
}

void StaffPage::openStaffAccess(const StaffMember &member)
{
    AppContext &context = m_context;
    // Works on the member as it was when the row was built; a reload while the dialog is open does
    // not change what it shows.
    showAdaptiveModal<bool>(
        this, member.name,
        [&context, member, roles = loadedRoles()](std::function<void(std::optional<bool>)> close) -> QWidget * {
            return new StaffAccessDialog(context, member, roles, [close] { close(true); });
        },
        [](std::optional<bool>) {}, 560);
}

// The dialog only supplies the password as the modal's result; the request is sent from the result
// callback, after the dialog is done.
void StaffPage::resetStaffPasswordFlow(const StaffMember &member)
{
    AppContext &context = m_context;
    // Becomes null when the page is destroyed, which the result callback checks before it sends
    // anything.
    QPointer<StaffPage> page(this);
    showAdaptiveModal<QString>(
        this, QStringLiteral("Reset password for ") + member.name,
        [](std::function<void(std::optional<QString>)> close) -> QWidget * {
            return new ResetStaffPasswordDialog([close](const QString &password) { close(password); });
        },
        [page, member, &context](std::optional<QString> password) {
            // No password means the modal was closed without submitting. If the page went away
            // first, nothing is sent either; from runWrite() on, the page is no longer needed.
            if (!password || !page)
                return;
            // Once sent, the reset reports its end even when the user has left the page.
            runWrite(
                context.read(queryCacheProvider),
                context.read(staffRepositoryProvider).resetStaffPassword(member.id, *password),
                [name = member.name] { showToast(QStringLiteral("Password reset for ") + name + u'.'); }, &showFailure);
        });
}

void StaffPage::confirmRemoveStaff(const StaffMember &member)
{
    // Attached to the page because the question is asked on it. The completion callback is empty,
    // since the write inside the flow handles its own success and failure.
    attach(this, removeStaffFlow(this, member, m_context), [] {});
}
