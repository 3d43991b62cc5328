/*
 * Maps an update state onto the button's label, spinner and press action. The constructor applies
 * a default state, so the button is set up before the first real one arrives.
 */
#include "app/shell/updateactionbutton.h"

#include "core/update/updatestate.h"

UpdateActionButton::UpdateActionButton(const QString &idleLabel, AppButtonSize size, std::function<void()> install,
                                       QWidget *parent)
    : AppButton(idleLabel, AppButtonVariant::primary, size, parent)
    , m_idleLabel(idleLabel)
    , m_install(std::move(install))
{
    setLeadingIcon(Icons::download);
    apply(UpdateState());
}

void UpdateActionButton::apply(const UpdateState &state)
{
    const bool busy = isUpdateBusy(state);
    setText(updateActionLabel(state, m_idleLabel));
    setLoading(busy);
    // The member keeps the install action, so it can be set again once a busy phase ends.
    if (busy)
        clearAction();
    else
        setAction(m_install);
    updateGeometry();
}
