/*
 * Fills a form from one attraction and saves it as an update under the same id. saveAttractionEdit
 * needs a name, refuses a second save while m_saving is set, and sends the fields through
 * runWrite. Success discards the cached list and calls onSaved; failure writes the message to the
 * label at the top and frees the button for another try. Only the id and the input texts are kept,
 * not the attraction itself.
 */
#include "features/attractions/editattractiondialog.h"

#include "core/attach.h"
#include "core/query/runwrite.h"
#include "core/services/conciergequeries.h"
#include "features/attractions/attractionparts.h"
#include "ui/appbutton.h"
#include "ui/fieldlabel.h"
#include "ui/fieldparts.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

EditAttractionDialog::EditAttractionDialog(AppContext &context, const Attraction &attraction,
                                           std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_id(attraction.id)
    , m_onSaved(std::move(onSaved))
    , m_error(new QLabel)
    , m_name(attractionLineInput())
    , m_nameError(makeFieldErrorLabel())
    , m_category(attractionLineInput())
    , m_distance(attractionLineInput())
    , m_description(attractionTextInput(3))
    , m_save(new AppButton(QStringLiteral("Save changes"), AppButtonVariant::primary, AppButtonSize::h48))
{
    m_name->setText(attraction.name);
    // A missing category or distance becomes an empty input, and saving it unchanged sends an
    // empty string.
    m_category->setText(attraction.category.value_or(QString()));
    m_distance->setText(attraction.distanceText.value_or(QString()));
    m_description->setPlainText(attraction.description);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Plain text, so that markup characters in a failure message appear as they are instead of
    // being read as rich text.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFont(appFont(14));
    m_error->setStyleSheet(QStringLiteral("color: %1; margin-bottom: 12px;").arg(AppColor::error.name()));
    m_error->hide();
    layout->addWidget(m_error);
    layout->addWidget(new AttractionField(QStringLiteral("Name"), m_name));
    // The 4 above and 12 below the name's error add up to the 16 between the other fields, so the
    // spacing stays even when the label takes no height.
    layout->addSpacing(4);
    layout->addWidget(m_nameError);
    layout->addSpacing(12);
    layout->addWidget(new AttractionField(QStringLiteral("Category"), m_category));
    layout->addSpacing(16);
    layout->addWidget(new AttractionField(QStringLiteral("Distance"), m_distance));
    layout->addSpacing(16);
    layout->addWidget(new AttractionField(QStringLiteral("Description"), m_description));
    layout->addSpacing(24);
    m_save->setFullWidth(true);
    m_save->setAction([this] { saveAttractionEdit(); });
    layout->addWidget(m_save);
}

void EditAttractionDialog::saveAttractionEdit()
{
    if (m_saving || !checkRequired(m_name, m_name->text(), m_nameError))
        return;
    setSaving(true);
    // The message of an earlier failed save goes away before the new try, so it cannot be taken
    // for the result of this one.
    m_error->clear();
    m_error->hide();
    // The active flag is left out of the update, so the body says nothing about it.
    const QJsonObject fields{
        {QStringLiteral("name"), m_name->text().trimmed()},
        {QStringLiteral("category"), m_category->text().trimmed()},
        {QStringLiteral("distanceText"), m_distance->text().trimmed()},
        {QStringLiteral("description"), m_description->toPlainText().trimmed()},
    };
    AppContext &context = m_context;
    // The dialog may be destroyed before the answer comes, and the callbacks then find a null
    // pointer. The context is held by reference and has to outlive the write.
    QPointer<EditAttractionDialog> dialog(this);
    // The list is read again once the change is saved, also when the dialog has closed with its
    // page meanwhile. The modal closes on success, so saving ends only with a failure.
    runWrite(
        context.read(queryCacheProvider), context.read(conciergeRepositoryProvider).updateAttraction(m_id, fields),
        [&context, dialog](const Attraction &) {
            // The discard comes before onSaved, which may close the dialog; nothing here uses the
            // dialog after that call.
            attractionsProvider.discard(context);
            if (dialog)
                dialog->m_onSaved();
        },
        [dialog](const ApiException &failure) {
            if (!dialog)
                return;
            dialog->m_error->setText(failure.message());
            dialog->m_error->show();
            dialog->setSaving(false);
        });
}

void EditAttractionDialog::setSaving(bool saving)
{
    // The flag is what saveAttractionEdit tests to refuse a second save; the button's loading
    // state makes it visible.
    m_saving = saving;
    m_save->setLoading(saving);
}
