/*
 * Builds the setup form from a table of field texts and sends what was typed as a new hotel. The
 * table, the Field enum and m_inputs share one index, so the three must change together. The
 * button, or Return in the last field, reaches submit(), which validates the name, gathers a draft
 * and follows createHotel() through attach(). That task creates the hotel, discards the cached one
 * and loads the profile, in this order.
 */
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
#include "ui/focuswhenshown.h"
#include "ui/formtextfield.h"
#include "ui/multilinefield.h"
#include "ui/textlabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The constructor hands the hint on to one-line fields only, so an entry with lines above 1 shows
// its label and help but no hint.
struct FieldText
{
    QString label;
    QString hint;
    QString help;
    int lines = 1;
};

// In the order they are shown; the body names them by position.
const QList<FieldText> &fieldTexts()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // Labels double as lookup keys in input(), which returns the first match, so no two entries
    // may share one.
    static const QList<FieldText> texts{
        {QStringLiteral("Hotel name"), {}, {}},
        {QStringLiteral("Short description (optional)"), {}, {}, 2},
        {QStringLiteral("Front desk phone (optional)"), {}, {}},
        {QStringLiteral("Address (optional)"), {}, {}, 2},
        {QStringLiteral("Logo URL (optional)"), QStringLiteral("https://example.com/logo.png"), {}},
        {QStringLiteral("Banner image URL (optional)"), QStringLiteral("https://example.com/banner.jpg"), {}},
        {QStringLiteral("Instagram URL (optional)"), QStringLiteral("https://instagram.com/yourhotel"), {}},
        {QStringLiteral("Google Maps link (optional)"), QStringLiteral("https://maps.app.goo.gl/..."),
         QStringLiteral("Paste your Google Maps link so guests can navigate to you")},
    };
    return texts;
}

// Positions in fieldTexts() and m_inputs: name is 0 and maps is 7, the last of the eight entries.
// An entry inserted in only one of the two lists would make textOf() read the wrong field from
// there on.
enum Field { name, description, phone, address, logo, banner, instagram, maps };

// The body is taken by value because the coroutine can outlive the caller's statement; the context
// is only referenced and has to outlive the task. An exception from create() leaves before the
// discard, so a refused hotel touches neither the cache nor the profile.
QCoro::Task<> createHotel(QJsonObject body, AppContext &context)
{
    auto creating = context.read(hotelRepositoryProvider).create(std::move(body));
    co_await creating;
    // Comes before the profile load, because the page opened after that load should not start from
    // what was cached while there was no hotel.
    hotelProvider.discard(context);
    auto loading = context.read(authProvider).loadProfile();
    co_await loading;
}

// The profile's name wins over the user's. With neither present the result is empty, and the
// button reads "Not ? Sign out".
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
        // Several lines are a text box of that height, in which Return starts a new line.
        QWidget *input = text.lines > 1 ? static_cast<QWidget *>(new MultiLineField(text.lines, text.lines))
                                        : new FormTextField(text.hint);
        // m_inputs is still empty on the first pass, so there is no gap above the first label.
        if (!m_inputs.isEmpty())
            layout->addSpacing(16);
        layout->addWidget(new FieldLabel(text.label));
        layout->addWidget(input);
        if (!text.help.isEmpty()) {
            QLabel *help = plainTextLabel(text.help, TextStyle::bodySmall);
            help->setContentsMargins(0, 6, 0, 0);
            layout->addWidget(help);
        }
        // Appending once per table entry is what keeps input i paired with text i.
        m_inputs.append(input);
    }
    // field() searches m_inputs, so this and the wiring below must follow the loop. It returns
    // null for a text box of several lines; name, phone and maps are used without a null check
    // because their entries have one line.
    FormTextField *nameField = field(fieldTexts().at(name).label);
    nameField->setValidator([](const QString &text) { return requiredValidator(text, QStringLiteral("Hotel name")); });
    field(fieldTexts().at(phone).label)->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Return moves on to the next input, from the phone (2) to the address (3) for example. Text
    // boxes can be a target but not a source. The bound leaves out the last input, which has no
    // successor.
    for (qsizetype i = 0; i + 1 < m_inputs.size(); ++i) {
        if (auto *single = qobject_cast<FormTextField *>(m_inputs[i]))
            connect(single->lineEdit(), &QLineEdit::returnPressed, m_inputs[i + 1], qOverload<>(&QWidget::setFocus));
    }
    // The last field has nowhere to move on to, so Return submits there.
    connect(field(fieldTexts().at(maps).label)->lineEdit(), &QLineEdit::returnPressed, this, &HotelSetupPage::submit);

    layout->addSpacing(18);
    layout->addWidget(plainTextLabel(QStringLiteral("Food types offered"), appFont(14, 500), AppColor::text));
    layout->addWidget(plainTextLabel(QStringLiteral("Select the dietary options you offer"), TextStyle::bodySmall));
    layout->addSpacing(8);
    // A chip's index is its position in foodTypeOptions(), which the handler below relies on to
    // get back to the code. Chip 0 starts selected while m_foodTypes starts with "veg", so the two
    // agree only as long as that option comes first.
    QStringList chipLabels;
    for (const LookupOption &option : foodTypeOptions())
        chipLabels.append(option.label);
    m_chips = new ChipMultiSelect(chipLabels, {0});
    // Compares the reported selection with the stored codes and toggles only the differences. If
    // option 0 is stored and {0, 2} arrives, only option 2 is toggled.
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
    // The name can change while the page is open, so the text is built again on each change. With
    // this page as the context object, the connection ends when the page is destroyed, though the
    // session state lives on.
    connect(&session, &StateNotifier::changed, this, [this, &session] {
        m_signOut->setText(QStringLiteral("Not ") + signedInName(session.value()) + QStringLiteral("? Sign out"));
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AuthLayout(QStringLiteral("Set up your hotel"),
                                    QStringLiteral("You can change all of this later under Hotel Settings."), body,
                                    m_signOut));
    focusWhenShown(nameField->lineEdit());
}

// Walks m_inputs rather than the table, so a call during construction finds only inputs already
// added. An unknown label gives null.
QWidget *HotelSetupPage::input(const QString &label) const
{
    for (qsizetype i = 0; i < m_inputs.size(); ++i) {
        if (fieldTexts().at(i).label == label)
            return m_inputs.at(i);
    }
    return nullptr;
}

// Null has two meanings here: no such label, or a label that belongs to a text box of several
// lines.
FormTextField *HotelSetupPage::field(const QString &label) const
{
    return qobject_cast<FormTextField *>(input(label));
}

MultiLineField *HotelSetupPage::linesField(const QString &label) const
{
    return qobject_cast<MultiLineField *>(input(label));
}

// The index must be a Field position. The static_cast holds because the constructor creates just
// two kinds of input and the other kind has returned by then.
QString HotelSetupPage::textOf(int index) const
{
    QWidget *shown = m_inputs.at(index);
    if (auto *lines = qobject_cast<MultiLineField *>(shown))
        return lines->toPlainText();
    return static_cast<FormTextField *>(shown)->text();
}

// The running flag is tested first, so a second Return during a request does not even validate
// again. Only the name can stop the submission here.
void HotelSetupPage::submit()
{
    if (m_submitting || !field(fieldTexts().at(name).label)->validate())
        return;
    setSubmitting(true);
    // Clears the message of an earlier attempt before the new one starts.
    m_error->setMessage(QString());
    // Designated initialisers have to follow the declaration order of HotelSetupDraft, which
    // differs from Field: the maps link comes fifth here but is the last field on the page.
    const HotelSetupDraft draft{
        .name = textOf(name),
        .description = textOf(description),
        .phone = textOf(phone),
        .address = textOf(address),
        .locationLink = textOf(maps),
        .logo = textOf(logo),
        .banner = textOf(banner),
        .instagramUrl = textOf(instagram),
        .foodTypes = m_foodTypes,
    };
    // Both outcomes must end the submitting state, or the guard in submit() would turn away every
    // later attempt.
    attach(
        this, createHotel(hotelSetupBody(draft), m_context), [this] { setSubmitting(false); },
        [this](const ApiException &error) {
            setSubmitting(false);
            m_error->setMessage(error.message());
        });
}

// The flag is needed besides the button's loading state because Return in the last field calls
// submit() without going through the button.
void HotelSetupPage::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    m_create->setLoading(submitting);
}
