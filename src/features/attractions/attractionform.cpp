/*
 * Carries one add from the button press to its outcome. addAttraction checks the required fields,
 * marks the form as saving and hands the trimmed texts to runWrite, whose two callbacks end the
 * saving state again. Success empties the inputs, discards the cached list and shows a toast;
 * failure shows the message and leaves the inputs as typed. Both ends pass through setSaving,
 * which keeps m_saving and the button's action in step.
 */
#include "features/attractions/attractionform.h"

#include "core/query/runwrite.h"
#include "core/services/conciergequeries.h"
#include "features/attractions/attractionparts.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/fieldparts.h"
#include "ui/responsivegrid.h"
#include "ui/toast.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The stretch takes up spare height below the error label, so a field stays at the top of its grid
// cell when the cell is taller than its content.
QWidget *withError(QWidget *field, QLabel *error)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(field);
    layout->addWidget(error);
    layout->addStretch(1);
    return box;
}

} // namespace

AttractionForm::AttractionForm(AppContext &context, QWidget *parent)
    : SectionCard(parent)
    , m_context(context)
    , m_name(attractionLineInput(QStringLiteral("City Heritage Museum")))
    , m_category(attractionLineInput(QStringLiteral("culture / food / nature")))
    , m_distance(attractionLineInput(QStringLiteral("2 km · 10 min drive")))
    , m_description(attractionTextInput(2, QStringLiteral("What makes it worth visiting, timings, tips…")))
    , m_nameError(makeFieldErrorLabel())
    , m_descriptionError(makeFieldErrorLabel())
    , m_add(new AppButton(QStringLiteral("Add attraction"), AppButtonVariant::primary, AppButtonSize::h40))
{
    contentLayout()->setSpacing(16);
    auto *shortFields = new ResponsiveGrid(1, 3);
    shortFields->setColumnsForWidth(&AttractionForm::columnsFor);
    shortFields->addWidget(withError(new AttractionField(QStringLiteral("Name"), m_name), m_nameError));
    shortFields->addWidget(new AttractionField(QStringLiteral("Category"), m_category));
    shortFields->addWidget(new AttractionField(QStringLiteral("Distance"), m_distance));
    addWidget(shortFields);
    addWidget(withError(new AttractionField(QStringLiteral("Description"), m_description), m_descriptionError));
    m_add->setLeadingIcon(Icons::add);
    m_add->setAction([this] { addAttraction(); });
    addWidget(m_add, 0, Qt::AlignLeft);
}

bool AttractionForm::validate()
{
    // Both checks run before their results are combined. With && between the calls, a blank name
    // would skip the second check and leave the description's error out of date.
    const bool nameFilled = checkRequired(m_name, m_name->text(), m_nameError);
    const bool descriptionFilled = checkRequired(m_description, m_description->toPlainText(), m_descriptionError);
    return nameFilled && descriptionFilled;
}

void AttractionForm::addAttraction()
{
    // The flag is tested first, so a call during a running write neither sends a second create nor
    // touches the error labels. The method is public, so taking the action off the button would
    // not be enough.
    if (m_saving || !validate())
        return;
    setSaving(true);
    const QJsonObject fields{
        {QStringLiteral("name"), m_name->text().trimmed()},
        {QStringLiteral("category"), m_category->text().trimmed()},
        {QStringLiteral("distanceText"), m_distance->text().trimmed()},
        {QStringLiteral("description"), m_description->toPlainText().trimmed()},
        {QStringLiteral("active"), true},
    };
    // The write can outlast the form. The callbacks reach it through a QPointer, which is null
    // once the form is destroyed, and hold the context by reference, so the context has to outlive
    // the write.
    QPointer<AttractionForm> form(this);
    AppContext &context = m_context;
    // Tied to the cache: the list is read again and the toast shown when the page is gone too.
    runWrite(
        context.read(queryCacheProvider), context.read(conciergeRepositoryProvider).createAttraction(fields),
        [form, &context](const Attraction &) {
            if (form)
                form->clearAfterAdding();
            attractionsProvider.discard(context);
            showToast(QStringLiteral("Attraction added"));
        },
        [form](const ApiException &failure) {
            showErrorToast(failure.message());
            if (form)
                form->setSaving(false);
        });
}

// The error labels need no reset: this runs only after an add that got past validate, which found
// both required fields filled.
void AttractionForm::clearAfterAdding()
{
    m_name->clear();
    m_category->clear();
    m_distance->clear();
    m_description->clear();
    setSaving(false);
}

void AttractionForm::setSaving(bool saving)
{
    m_saving = saving;
    if (saving)
        m_add->clearAction();
    else
        m_add->setAction([this] { addAttraction(); });
}
