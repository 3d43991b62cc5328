#include "features/setup/hotelsetuppage.h"

#include "core/attach.h"
#include "core/formvalidators.h"
#include "core/hotel/hotelforms.h"
#include "core/hotel/hotelqueries.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"
#include "ui/authlayout.h"
#include "ui/chipmultiselect.h"
#include "ui/fieldlabel.h"
#include "ui/formerrorbox.h"
#include "ui/formtextfield.h"
#include "ui/textlabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct FieldText
{
    QString label;
    QString hint;
    QString help;
};

// In the order they are shown; the body names them by position.
const QList<FieldText> &fieldTexts()
{
    static const QList<FieldText> texts{
        {QStringLiteral("Hotel name"), {}, {}},
        {QStringLiteral("Short description (optional)"), {}, {}},
        {QStringLiteral("Front desk phone (optional)"), {}, {}},
        {QStringLiteral("Address (optional)"), {}, {}},
        {QStringLiteral("Logo URL (optional)"), QStringLiteral("https://example.com/logo.png"), {}},
        {QStringLiteral("Banner image URL (optional)"), QStringLiteral("https://example.com/banner.jpg"), {}},
        {QStringLiteral("Instagram URL (optional)"), QStringLiteral("https://instagram.com/yourhotel"), {}},
        {QStringLiteral("Google Maps link (optional)"), QStringLiteral("https://maps.app.goo.gl/..."),
         QStringLiteral("Paste your Google Maps link so guests can navigate to you")},
    };
    return texts;
}

enum Field { name, description, phone, address, logo, banner, instagram, maps };

QCoro::Task<> createHotel(QJsonObject body, AppContext &context)
{
    auto creating = context.read(hotelRepositoryProvider).create(std::move(body));
    co_await creating;
    hotelProvider.discard(context);
    auto loading = context.read(authProvider).loadProfile();
    co_await loading;
}

QString signedInName(const AuthState &state)
{
    return state.profile ? state.profile->name : state.user ? state.user->name : QString();
}

} // namespace

HotelSetupPage::HotelSetupPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_chips(nullptr)
    , m_error(new FormErrorBox)
    , m_create(new AppButton(QStringLiteral("Create hotel"), AppButtonVariant::primary, AppButtonSize::h48))
    , m_signOut(new AppButton(QStringLiteral("Not ") + signedInName(context.read(authStateProvider).value())
                                  + QStringLiteral("? Sign out"),
                              AppButtonVariant::tertiary, AppButtonSize::h40))
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_error);
    for (const FieldText &text : fieldTexts()) {
        auto *field = new FormTextField(text.hint);
        if (!m_fields.isEmpty())
            layout->addSpacing(16);
        layout->addWidget(new FieldLabel(text.label));
        layout->addWidget(field);
        if (!text.help.isEmpty()) {
            QLabel *help = plainTextLabel(text.help, TextStyle::bodySmall);
            help->setContentsMargins(0, 6, 0, 0);
            layout->addWidget(help);
        }
        m_fields.append(field);
    }
    m_fields[name]->setValidator([](const QString &text) { return requiredValidator(text, QStringLiteral("Hotel name")); });
    m_fields[phone]->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    for (qsizetype i = 0; i + 1 < m_fields.size(); ++i) {
        connect(m_fields[i]->lineEdit(), &QLineEdit::returnPressed, m_fields[i + 1]->lineEdit(),
                qOverload<>(&QWidget::setFocus));
    }
    connect(m_fields[maps]->lineEdit(), &QLineEdit::returnPressed, this, &HotelSetupPage::submit);

    layout->addSpacing(18);
    layout->addWidget(plainTextLabel(QStringLiteral("Food types offered"), appFont(14, 500), AppColor::text));
    layout->addWidget(plainTextLabel(QStringLiteral("Select the dietary options you offer"), TextStyle::bodySmall));
    layout->addSpacing(8);
    QStringList chipLabels;
    for (const LookupOption &option : foodTypeOptions())
        chipLabels.append(option.label);
    m_chips = new ChipMultiSelect(chipLabels, {0});
    connect(m_chips, &ChipMultiSelect::changed, this, [this](const QSet<int> &selected) {
        const QList<LookupOption> &options = foodTypeOptions();
        for (int index = 0; index < options.size(); ++index) {
            const bool on = selected.contains(index);
            if (on != m_foodTypes.contains(options.at(index).code))
                toggleFoodType(m_foodTypes, options.at(index).code, on);
        }
        m_chips->setSelected(selected);
    });
    layout->addWidget(m_chips);
    layout->addSpacing(24);
    m_create->setFullWidth(true);
    m_create->setAction([this] { submit(); });
    layout->addWidget(m_create);

    AuthController &auth = context.read(authProvider);
    m_signOut->setTaskAction([&auth] { return auth.signOut(); });
    const State<AuthState> &session = context.read(authStateProvider);
    connect(&session, &StateNotifier::changed, this, [this, &session] {
        m_signOut->setText(QStringLiteral("Not ") + signedInName(session.value()) + QStringLiteral("? Sign out"));
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AuthLayout(QStringLiteral("Set up your hotel"),
                                    QStringLiteral("You can change all of this later under Hotel Settings."), body,
                                    m_signOut));
    m_fields[name]->lineEdit()->setFocus();
}

FormTextField *HotelSetupPage::field(const QString &label) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (fieldTexts().at(i).label == label)
            return m_fields.at(i);
    }
    return nullptr;
}

void HotelSetupPage::submit()
{
    if (m_submitting || !m_fields[name]->validate())
        return;
    setSubmitting(true);
    m_error->setMessage(QString());
    const HotelSetupDraft draft{
        .name = m_fields[name]->text(),
        .description = m_fields[description]->text(),
        .phone = m_fields[phone]->text(),
        .address = m_fields[address]->text(),
        .locationLink = m_fields[maps]->text(),
        .logo = m_fields[logo]->text(),
        .banner = m_fields[banner]->text(),
        .instagramUrl = m_fields[instagram]->text(),
        .foodTypes = m_foodTypes,
    };
    attach(
        this, createHotel(hotelSetupBody(draft), m_context), [this] { setSubmitting(false); },
        [this](const ApiException &error) {
            setSubmitting(false);
            m_error->setMessage(error.message());
        });
}

void HotelSetupPage::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    m_create->setLoading(submitting);
}
