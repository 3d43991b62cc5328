/*
 * Shows a name and price form and writes the result through the menu repository. Whether m_addOn
 * holds a value decides between changing and creating, from the labels to the request sent. Both
 * the save button and Enter in the price field lead to saveAddOn, which validates, locks the form
 * with setSaving and hands the write to runFormWrite; its callbacks then report the outcome and
 * unlock the form.
 */
#include "features/addons/addonformdialog.h"

#include "core/menu/catalogfields.h"
#include "core/menu/menuqueries.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/fieldparts.h"
#include "ui/formtextfield.h"
#include "ui/formparts.h"
#include "ui/formsave.h"
#include "ui/toast.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The name is taken by value so that the coroutine's frame owns it while the request is under way.
// The repository is a reference and must outlive the task.
QCoro::Task<> writeNewAddOn(MenuRepository &menu, QString name, double price, qint64 order)
{
    auto create = menu.createAddOn(std::move(name), price, order);
    co_await create;
}

// Sends name and price together, even if one is unchanged. The name loses its outer spaces: "
// Cheese " is sent as "Cheese".
QCoro::Task<> writeAddOnChange(MenuRepository &menu, QString id, QString name, double price)
{
    auto update = menu.updateAddOn(std::move(id),
                                   QJsonObject{{QStringLiteral("name"), name.trimmed()}, {QStringLiteral("price"), price}});
    co_await update;
}

} // namespace

// The initializers read m_addOn and not the addOn parameter, which has been moved from. The save
// label depends on m_addOn being declared before m_save.
AddOnFormDialog::AddOnFormDialog(AppContext &context, std::optional<AddOn> addOn, std::function<qint64()> nextOrder,
                                 std::function<void()> onSaved, std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_addOn(std::move(addOn))
    , m_nextOrder(std::move(nextOrder))
    , m_onSaved(std::move(onSaved))
    , m_error(makeFormErrorLine())
    , m_name(new FormTextField(QStringLiteral("e.g., Extra Cheese, Chilli Sauce")))
    , m_price(new FormTextField(QStringLiteral("0")))
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray, AppButtonSize::h48))
    , m_save(new AppButton(m_addOn ? QStringLiteral("Update") : QStringLiteral("Create"), AppButtonVariant::primary,
                           AppButtonSize::h48))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_error);
    layout->addWidget(makeFormNote(m_addOn ? QStringLiteral("Update the add-on details below.")
                                           : QStringLiteral("Create a new add-on to attach to categories or items.")));
    layout->addSpacing(16);

    m_name->lineEdit()->setText(m_addOn ? m_addOn->name : QString());
    // A validator returns the message to show, and an empty string means the text is accepted. A
    // name of spaces alone counts as empty.
    m_name->setValidator([](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
    });
    layout->addWidget(new FieldLabel(QStringLiteral("Name")));
    layout->addWidget(m_name);
    layout->addSpacing(16);

    m_price->lineEdit()->setText(m_addOn ? addOnPriceText(m_addOn->price) : QString());
    m_price->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setFixedPrefix(m_price->lineEdit(), QStringLiteral("₹ "));
    // Tests whether parsing gave a value, not the value itself, so a parsed price of 0 is
    // accepted.
    m_price->setValidator([](const QString &text) {
        return parseAddOnPrice(text) ? QString() : QStringLiteral("Enter a valid price (0 or more)");
    });
    layout->addWidget(new FieldLabel(QStringLiteral("Price (₹)")));
    layout->addWidget(m_price);
    layout->addSpacing(24);

    // Enter in the name field moves on to the price; Enter there saves.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, m_price, qOverload<>(&QWidget::setFocus));
    connect(m_price->lineEdit(), &QLineEdit::returnPressed, this, &AddOnFormDialog::saveAddOn);
    m_cancel->setAction(std::move(onCancel));
    m_save->setAction([this] { saveAddOn(); });
    layout->addWidget(makeButtonPair(m_cancel, m_save));
    // Focus once the modal has shown the form.
    QTimer::singleShot(0, m_name, qOverload<>(&QWidget::setFocus));
}

QString AddOnFormDialog::errorText() const
{
    return m_error->text();
}

void AddOnFormDialog::saveAddOn()
{
    // Enter can still arrive while a write is running; without this check it would send the add-on
    // twice.
    if (m_saving)
        return;
    // Both run, so both show their message.
    const bool nameOk = m_name->validate();
    const bool priceOk = m_price->validate();
    if (!nameOk || !priceOk)
        return;
    setSaving(true);
    showFormError(m_error, {});
    // The price validator has just parsed this text, so the optional holds a value.
    const double price = *parseAddOnPrice(m_price->text());
    AppContext &context = m_context;
    MenuRepository &menu = context.read(menuRepositoryProvider);
    const bool isNew = !m_addOn;
    // Only the chosen branch runs, so m_nextOrder is asked for a position at the moment of saving,
    // and just for a new add-on.
    runFormWrite(
        context.read(queryCacheProvider), this,
        m_addOn ? writeAddOnChange(menu, m_addOn->id, m_name->text(), price)
                : writeNewAddOn(menu, m_name->text(), price, m_nextOrder()),
        [&context, isNew] {
            // This callback captures the context and not the form, because it also has to run when
            // the form has closed.
            addOnsProvider.discard(context);
            showToast(isNew ? QStringLiteral("Add-on created!") : QStringLiteral("Add-on updated!"));
        },
        [this] {
            // Unlocks before m_onSaved, which may close the form; nothing touches the form after
            // that.
            setSaving(false);
            m_onSaved();
        },
        [this](const QString &message) {
            // After a failure the form stays open with its input, ready for another try.
            setSaving(false);
            showFormError(m_error, message);
        });
}

// Keeps the flag that blocks a second save and the button's loading look in step; change them
// through here.
void AddOnFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setLoading(saving);
}
