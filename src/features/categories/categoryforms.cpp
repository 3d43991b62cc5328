/*
 * Lets the user fill in a main category or a subcategory and sends the result as one draft. The
 * base constructor creates the shared fields but places only the error line; a derived constructor
 * then adds its own fields and calls addCommonFields last, which ends the form with the save
 * button. That button leads to save(), which validates, lets the derived class complete the draft
 * through fillDraft and starts an asynchronous write. The outcome comes back through callbacks,
 * and m_saving holds off a second save until then.
 */
#include "features/categories/categoryforms.h"

#include "core/menu/catalogfields.h"
#include "core/menu/menuqueries.h"
#include "core/platformproviders.h"
#include "features/categories/addonpicker.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/availabilityeditor.h"
#include "ui/fieldlabel.h"
#include "ui/formparts.h"
#include "ui/formsave.h"
#include "ui/formtextfield.h"
#include "ui/toast.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int sectionGap = 16;

// Keeps the first occurrence of each id in its original order: add-ons a, b, a give a, b.
QStringList addOnIdsOf(const QList<AddOn> &addOns)
{
    QStringList ids;
    for (const AddOn &addOn : addOns) {
        if (!ids.contains(addOn.id))
            ids.append(addOn.id);
    }
    return ids;
}

// A validator returns the message to show, and an empty string means valid. Text of spaces alone
// counts as missing.
QString requiredName(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
}

} // namespace

// Setup is moved into m_setup, so the later initialisers must read m_setup and not the parameter.
// This relies on m_setup being declared before the members that use it. The id sits behind a
// shared pointer, which lets a write hold on to it after the form is gone; it starts out as none
// when the form creates.
CategoryForm::CategoryForm(AppContext &context, Setup setup, std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_setup(std::move(setup))
    , m_savedId(std::make_shared<std::optional<QString>>(m_setup.id))
    , m_onSaved(std::move(onSaved))
    , m_layout(new QVBoxLayout(this))
    , m_error(makeFormErrorLine())
    , m_name(new FormTextField(m_setup.nameHint))
    , m_image(new FormTextField(QStringLiteral("https://example.com/image.jpg")))
    , m_availability(new AvailabilityEditor(m_setup.availability, QStringLiteral("Availability"),
                                            &context.read(clockProvider)))
    , m_picker(new AddOnPicker(context, m_setup.addOnIds, m_setup.addOnHelp))
    , m_save(new AppButton(m_setup.buttonLabel, AppButtonVariant::primary, AppButtonSize::h48))
    , m_addOnIds(m_setup.addOnIds)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_error);
    m_name->lineEdit()->setText(m_setup.name);
    m_name->setValidator(requiredName);
    m_image->lineEdit()->setText(m_setup.image.value_or(QString()));
    m_image->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    m_availability->setOnChanged([this](const AvailabilitySchedule &schedule) { m_availability->setSchedule(schedule); });
    // The choice is held twice: m_addOnIds is what save() sends and the picker's selection is what
    // the user sees, so both are updated together.
    m_picker->setOnChanged([this](const QStringList &ids) {
        m_addOnIds = ids;
        m_picker->setSelected(ids);
    });
    m_save->setFullWidth(true);
    m_save->setAction([this] { save(); });
}

void CategoryForm::addField(const QString &label, QWidget *field)
{
    // The error line is already the first item, so a count of 1 means that no field has been added
    // and no gap is needed. After one field the count is 3 (error line, label, field), and the
    // next field gets the 16-pixel gap.
    if (m_layout->count() > 1)
        m_layout->addSpacing(sectionGap);
    m_layout->addWidget(new FieldLabel(label));
    m_layout->addWidget(field);
}

void CategoryForm::addNameField(const QString &label)
{
    addField(label, m_name);
}

// The widgets made in the base constructor have no parent until they are added to the layout,
// which makes the form their owner. A derived constructor therefore has to call both this and
// addNameField, or those widgets would be neither shown nor deleted with the form.
void CategoryForm::addCommonFields()
{
    addField(QStringLiteral("Image URL (optional)"), m_image);
    m_layout->addSpacing(sectionGap);
    m_layout->addWidget(m_availability);
    m_layout->addSpacing(sectionGap);
    m_layout->addWidget(m_picker);
    m_layout->addSpacing(24);
    m_layout->addWidget(m_save);
}

QString CategoryForm::errorText() const
{
    return m_error->text();
}

void CategoryForm::save()
{
    // save() is public, so it checks for a running write itself instead of relying on the button's
    // loading state.
    if (m_saving)
        return;
    // Every field runs, so every message shows.
    const bool ownOk = validateOwnFields();
    // Kept in a variable rather than joined to the call above with &&, which would skip this check
    // once the form's own field had failed.
    const bool nameOk = m_name->validate();
    if (!ownOk || !nameOk)
        return;
    setSaving(true);
    // Clears the message of an earlier attempt, so that it does not stand beside the new one.
    showFormError(m_error, {});
    // The validator only tests the trimmed name and leaves the field as typed, so the trimming is
    // repeated here: " Soups " is sent as "Soups".
    CategoryDraft draft{.name = m_name->text().trimmed(),
                        .availability = m_availability->schedule(),
                        .image = trimmedOrNone(m_image->text()),
                        .addOnIds = m_addOnIds};
    // Has to come after validation, since an override may read its field without checking it
    // again.
    fillDraft(draft);
    // A local reference, so that the first callback below can capture the context without
    // capturing the form.
    AppContext &context = m_context;
    // The first callback holds copies of the outlet and the toast text and never touches the form,
    // so it can run after the form has closed; the context must outlive the write. The other two
    // use the form's members and need it alive.
    runFormWrite(
        context.read(queryCacheProvider), this,
        saveCategory(context.read(menuRepositoryProvider), m_setup.kind, m_savedId, m_setup.outlet, draft),
        [&context, outlet = m_setup.outlet, toast = m_setup.savedToast] {
            showToast(toast);
            // The items show their categories' names and schedules.
            discardOutletMenu(context, outlet);
        },
        [this] {
            // The form is put back to rest before m_onSaved runs, because that callback belongs to
            // the owner and may close the form.
            setSaving(false);
            m_onSaved();
        },
        [this](const QString &message) {
            // Ends the saving state so that the user can try again with the fields as they were. A
            // message "Timeout" is shown for a main category as "Failed to save category:
            // Timeout".
            setSaving(false);
            showFormError(m_error, m_setup.failurePrefix + message);
        });
}

void CategoryForm::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setLoading(saving);
}

// The optional category alone decides the mode: with one, the fields start from its values and its
// id is sent; without one, they start blank and the id is none. It is read again in the body for
// the order, so it must not be moved from in the initialiser.
MainCategoryFormDialog::MainCategoryFormDialog(AppContext &context, std::optional<MainCategory> category,
                                               OutletKey outletId, qint64 suggestedOrder, std::function<void()> onSaved,
                                               QWidget *parent)
    : CategoryForm(context,
                   {.kind = CategoryKind::main,
                    .id = category ? std::optional(category->id) : std::nullopt,
                    .outlet = std::move(outletId),
                    .name = category ? category->name : QString(),
                    .image = category ? category->image : std::nullopt,
                    .availability = category ? category->availability : AvailabilitySchedule(),
                    .addOnIds = category ? addOnIdsOf(category->addOns) : QStringList(),
                    .nameHint = QStringLiteral("e.g., Food, Bar, Desserts"),
                    .addOnHelp = QStringLiteral("These add-ons will appear for every item in this main category"),
                    .buttonLabel = category ? QStringLiteral("Update Category") : QStringLiteral("Create Category"),
                    .failurePrefix = QStringLiteral("Failed to save category: "),
                    .savedToast = category ? QStringLiteral("Category updated!") : QStringLiteral("Category created!")},
                   std::move(onSaved), parent)
    , m_order(new FormTextField)
{
    m_order->lineEdit()->setText(QString::number(category ? category->order : suggestedOrder));
    // Only a hint for on-screen keyboards. Other characters can still be typed, which the
    // validator has to catch.
    m_order->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // Uses the same parser as fillDraft, so text accepted here also yields a value there.
    m_order->setValidator([](const QString &text) {
        return parseDisplayOrder(text) ? QString() : QStringLiteral("Enter 1 or more");
    });
    addNameField(QStringLiteral("Category Name"));
    addField(QStringLiteral("Display Order"), m_order);
    addCommonFields();
}

bool MainCategoryFormDialog::validateOwnFields()
{
    return m_order->validate();
}

// Dereferences the parsed order without a test. This holds because save() calls it only after
// validateOwnFields has accepted the same text.
void MainCategoryFormDialog::fillDraft(CategoryDraft &draft) const
{
    draft.order = *parseDisplayOrder(m_order->text());
}

// The order and the parent are not taken from the subcategory. For an edit, the caller has to pass
// its current order as suggestedOrder and its main category's id as initialMainCategoryId.
SubcategoryFormDialog::SubcategoryFormDialog(AppContext &context, QList<MainCategory> mainCategories,
                                             std::optional<Subcategory> subcategory,
                                             std::optional<QString> initialMainCategoryId, qint64 suggestedOrder,
                                             OutletKey outletId, std::function<void()> onSaved, QWidget *parent)
    : CategoryForm(context,
                   {.kind = CategoryKind::sub,
                    .id = subcategory ? std::optional(subcategory->id) : std::nullopt,
                    .outlet = std::move(outletId),
                    .name = subcategory ? subcategory->name : QString(),
                    .image = subcategory ? subcategory->image : std::nullopt,
                    .availability = subcategory ? subcategory->availability : AvailabilitySchedule(),
                    .addOnIds = subcategory ? addOnIdsOf(subcategory->addOns) : QStringList(),
                    .nameHint = QStringLiteral("e.g., Soups, Starters"),
                    .addOnHelp = QStringLiteral("These add-ons will appear for every item in this subcategory"),
                    .buttonLabel = subcategory ? QStringLiteral("Update Subcategory") : QStringLiteral("Create Subcategory"),
                    .failurePrefix = QStringLiteral("Failed to save subcategory: "),
                    .savedToast = subcategory ? QStringLiteral("Subcategory updated!")
                                              : QStringLiteral("Subcategory created!")},
                   std::move(onSaved), parent)
    , m_parent(new AppDropdown)
    , m_suggestedOrder(suggestedOrder)
{
    QList<AppDropdownItem> items;
    bool listed = false;
    for (const MainCategory &main : mainCategories) {
        items.append({main.id, main.name});
        listed = listed || (initialMainCategoryId && main.id == *initialMainCategoryId);
    }
    m_parent->setItems(items);
    m_parent->setFieldHeight(AppDropdown::formHeight);
    m_parent->setPlaceholder(QStringLiteral("Select main category"));
    // The initial parent is selected only if it is in the list. With categories a and b, an
    // initial b is selected, while an initial c leaves the field empty and the user must pick one.
    // When listed is true, initialMainCategoryId has a value.
    m_parent->setValue(listed ? QVariant(*initialMainCategoryId) : QVariant());
    m_parent->setOnChanged([this](const QVariant &value) { m_parent->setValue(value); });
    // An invalid QVariant stands for no choice, matching what the constructor sets when the
    // initial parent is not listed.
    m_parent->setValidator([](const QVariant &value) {
        return value.isValid() ? QString() : QStringLiteral("Pick a main category");
    });
    addField(QStringLiteral("Parent Category"), m_parent);
    addNameField(QStringLiteral("Subcategory Name"));
    addCommonFields();
}

bool SubcategoryFormDialog::validateOwnFields()
{
    return m_parent->validate();
}

// The dropdown's values are category ids, so the text is the parent's id. The order goes out as
// the constructor received it, whichever parent is chosen.
void SubcategoryFormDialog::fillDraft(CategoryDraft &draft) const
{
    draft.mainCategoryId = m_parent->value().toString();
    draft.order = m_suggestedOrder;
}
