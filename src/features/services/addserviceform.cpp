/*
 * Collects a service name and a main service and sends them as one create request. The owner
 * supplies the choices and the selection through setKeys; a pick in the dropdown is only announced
 * with keySelected, so submit sends the key setKeys last stored, whatever the dropdown shows.
 * Enter and the button both lead to submit, and m_saving lets one request run at a time.
 */
#include "features/services/addserviceform.h"

#include "core/query/runwrite.h"
#include "core/format.h"
#include "core/services/conciergequeries.h"
#include "features/services/inlineformrow.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/fieldlabel.h"
#include "ui/toast.h"

#include <QLineEdit>
#include <QPointer>

AddServiceForm::AddServiceForm(AppContext &context, QWidget *parent)
    : SectionCard(parent)
    , m_context(context)
    , m_name(new QLineEdit)
    , m_mainService(new AppDropdown)
    , m_add(new AppButton(QStringLiteral("Add service"), AppButtonVariant::primary, AppButtonSize::h40))
{
    m_name->setPlaceholderText(QStringLiteral("e.g. Extra towels"));
    m_name->setMinimumHeight(40);
    connect(m_name, &QLineEdit::returnPressed, this, &AddServiceForm::submit);
    m_mainService->setFieldHeight(AppDropdown::formHeight);
    m_mainService->setOnChanged([this](const QVariant &value) { Q_EMIT keySelected(value.toString()); });
    m_add->setLeadingIcon(Icons::add);
    m_add->setAction([this] { submit(); });
    addWidget(new InlineFormRow(new LabelledField(QStringLiteral("Service name"), m_name),
                                new LabelledField(QStringLiteral("Main service"), m_mainService), m_add));
}

void AddServiceForm::setKeys(const QStringList &keys, const std::optional<QString> &selected)
{
    QList<AppDropdownItem> items;
    for (const QString &key : keys)
        items.append({key, serviceCategoryLabel(key)});
    m_mainService->setItems(items);
    // With no selection the dropdown gets an invalid QVariant, and submit does nothing until a
    // later call brings a key.
    m_mainService->setValue(selected ? QVariant(*selected) : QVariant());
    m_selected = selected;
}

void AddServiceForm::submit()
{
    // "  Extra towels " is sent as "Extra towels"; a name of spaces alone ends here without a
    // message.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty() || !m_selected || m_saving)
        return;
    setSaving(true);
    // The form may be destroyed before the answer comes, so the callbacks test this pointer. The
    // context is held by reference and has to outlive the request.
    QPointer<AddServiceForm> form(this);
    AppContext &context = m_context;
    // Tied to the cache: the list is read again and the toast shown when the page is gone too.
    runWrite(
        context.read(queryCacheProvider), context.read(conciergeRepositoryProvider).createServiceType(*m_selected, name),
        [form, &context](const ServiceType &) {
            if (form) {
                form->m_name->clear();
                form->setSaving(false);
            }
            serviceTypesProvider.discard(context);
            showToast(QStringLiteral("Service added"));
        },
        [form](const ApiException &) {
            showErrorToast(QStringLiteral("Could not add service"));
            if (form)
                form->setSaving(false);
        });
}

void AddServiceForm::setSaving(bool saving)
{
    // Enter still reaches submit during a save, so the flag is needed besides the cleared button
    // action.
    m_saving = saving;
    if (saving)
        m_add->clearAction();
    else
        m_add->setAction([this] { submit(); });
}
