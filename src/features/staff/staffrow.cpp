/*
 * Builds a whole staff row in the constructor: the name with its badges over the e-mail on one
 * side, the controls on the other, joined in one RowCard. The role select and the sign-in switch
 * both report through the same update callback, each with a JSON body that holds just the field it
 * changes. The three buttons hand their presses straight to the callbacks they were given. Nothing
 * here changes m_member after construction, so a new state of the account needs a new row.
 */
#include "features/staff/staffrow.h"

#include "features/staff/roleitems.h"
#include "features/staff/stafficons.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/clampedlabel.h"
#include "ui/flowlayout.h"
#include "ui/iconactionbutton.h"
#include "ui/rowcard.h"
#include "ui/textlabel.h"

#include <QLabel>
#include <QVBoxLayout>

StaffRow::StaffRow(const StaffMember &member, const QList<Role> &roles, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_member(member)
    , m_role(new AppDropdown)
    , m_active(new AppSwitch(QStringLiteral("Can sign in")))
    , m_access(new IconActionButton(StaffIcons::tune, QStringLiteral("Edit access & role")))
    , m_reset(new IconActionButton(StaffIcons::key, QStringLiteral("Reset password")))
    , m_remove(new IconActionButton(StaffIcons::deleteOutline, QStringLiteral("Remove"), true))
{
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(2);
    auto *title = new QWidget;
    auto *titleFlow = new FlowLayout(title, 8);
    titleFlow->setContentsMargins(0, 0, 0, 0);
    titleFlow->addWidget(plainTextLabel(member.name, appFont(14, 500), AppColor::text));
    if (!member.active)
        titleFlow->addWidget(new BadgeChip(QStringLiteral("Disabled"), AppColor::mutedText, true));
    if (member.useCustomAccess)
        titleFlow->addWidget(new BadgeChip(QStringLiteral("Custom access"), AppColor::brand, true));
    contentLayout->addWidget(title);
    auto *email = new ClampedLabel(member.email);
    email->setFont(textStyleFont(TextStyle::bodySmall));
    email->setColor(AppColor::mutedText);
    contentLayout->addWidget(email);

    auto *controls = new QWidget;
    auto *controlsFlow = new FlowLayout(controls, 6);
    controlsFlow->setContentsMargins(0, 0, 0, 0);
    m_role->setFieldHeight(38);
    m_role->setFixedWidth(170);
    m_role->setPlaceholder(QStringLiteral("Role"));
    m_role->setItems(roleItems(roles));
    m_role->setValue(roleValue(member.roleId));
    // The callback is copied here, not moved, because the switch below needs it too. Picking the
    // role with id "7" sends {"roleId": "7"} and leaves the other fields out of the body.
    m_role->setOnChanged([update = actions.update](const QVariant &id) {
        update(QJsonObject{{QStringLiteral("roleId"), id.toString()}});
    });
    // The stored value goes in before the handler is set, so filling in the switch cannot itself
    // call update.
    m_active->setOn(member.active);
    m_active->setToolTip(member.active ? QStringLiteral("Can sign in") : QStringLiteral("Signed out everywhere"));
    m_active->setOnChanged([update = actions.update](bool wanted) {
        update(QJsonObject{{QStringLiteral("active"), wanted}});
    });
    // These callbacks have one user each and can be moved; actions must not be used for them after
    // this point.
    m_access->setOnPressed(std::move(actions.editAccess));
    m_reset->setOnPressed(std::move(actions.resetPassword));
    m_remove->setOnPressed(std::move(actions.remove));
    for (QWidget *control : std::initializer_list<QWidget *>{m_role, m_active, m_access, m_reset, m_remove})
        controlsFlow->addWidget(control);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new RowCard(content, controls));
}
