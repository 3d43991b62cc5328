/*
 * Edits a hotel's settings through a draft: the fields are filled from it once, user input is
 * written back into it, and saving sends what it holds at that moment. The guest link stands apart
 * and can be renewed at any time without touching the edits. Saving, changing the password and
 * deleting are tasks started by their buttons; save and delete finish through the context, since
 * the form may be gone before they end.
 */
#include "features/settings/hotelsettingsform.h"

#include "core/api/apiexception.h"
#include "core/appcontext.h"
#include "core/formvalidators.h"
#include "core/hotel/hotelqueries.h"
#include "core/rooms/roomqrs.h"
#include "core/session/sessionproviders.h"
#include "core/platformproviders.h"
#include "features/settings/hotelthemeeditor.h"
#include "features/settings/settingsfields.h"
#include "ui/appbutton.h"
#include "ui/changepassworddialog.h"
#include "ui/confirmdialog.h"
#include "ui/formtextfield.h"
#include "ui/iconview.h"
#include "ui/multilinefield.h"
#include "ui/sectioncard.h"
#include "ui/textlabel.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

namespace SettingsIcons {
constexpr AppIcon link{0xe157};
constexpr AppIcon openInNew{0xe89e};
constexpr AppIcon save{0xe161};
constexpr AppIcon key{0xe73c};
constexpr AppIcon deleteOutline{0xe92e};
} // namespace SettingsIcons

QLabel *cardTitle(const QString &text, const QColor &color = AppColor::text)
{
    return plainTextLabel(text, appFont(18, 600), color);
}

// The stretch takes the spare width, so the widget keeps its own size at the left instead of
// filling the card.
QWidget *leftAligned(QWidget *widget)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

} // namespace

HotelSettingsForm::HotelSettingsForm(AppContext &context, const HotelSettings &hotel, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_hotelId(hotel.id)
    , m_draft(HotelSettingsDraft::fromHotel(hotel))
    , m_linkLabel(plainTextLabel(QString(), appFont(13), AppColor::mutedText))
    , m_name(new FormTextField)
    , m_theme(new HotelThemeEditor([this](const MenuAppearance &appearance) {
        // The draft takes the new appearance and the editor is given it back, so the two agree.
        // The callback reads m_theme, which is set only once the editor's constructor has
        // returned.
        m_draft.appearance = appearance;
        m_theme->setAppearance(appearance);
    }))
    , m_save(new AppButton(QStringLiteral("Save Changes"), AppButtonVariant::primary, AppButtonSize::h44))
    , m_password(new AppButton(QStringLiteral("Change password"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_delete(new AppButton(QStringLiteral("Delete hotel"), AppButtonVariant::dangerOutline, AppButtonSize::h40))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    // Each of these builders places widgets made in the initialiser list and so may run only once.
    // They also read m_draft, which has to be filled by now.
    layout->addWidget(linkCard());
    layout->addWidget(detailsCard());
    layout->addWidget(passwordCard());
    layout->addWidget(dangerCard());
    // The link label was made empty; it gets its text here, the same way as on later updates.
    setHotel(hotel);
}

// Takes only the link from hotel. The draft and the fields keep what they had, so an update from
// outside does not wipe unsaved edits.
void HotelSettingsForm::setHotel(const HotelSettings &hotel)
{
    // A qrSlug of sea-view gives the base address followed by /menu/sea-view.
    m_guestLink = guestAppBaseUrl() + QStringLiteral("/menu/") + hotel.qrSlug;
    m_linkLabel->setText(m_guestLink);
}

QWidget *HotelSettingsForm::linkCard()
{
    auto *card = new SectionCard;
    card->setOnTap([this] { openGuestLink(); });
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconView(SettingsIcons::link, 20, AppColor::brand), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(QStringLiteral("Guest menu link"), appFont(14, 600), AppColor::text));
    // Caps the link at two lines of its own font: with a line spacing of 16 that is 16 * 2 + 2 =
    // 34.
    m_linkLabel->setMaximumHeight(m_linkLabel->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(m_linkLabel);
    row->addLayout(texts, 1);
    row->addWidget(new IconView(SettingsIcons::openInNew, 18, AppColor::mutedText), 0, Qt::AlignVCenter);
    card->contentLayout()->addLayout(row);
    return card;
}

void HotelSettingsForm::openGuestLink()
{
    // Whether it opened is not reported: the card is a shortcut, the link is on screen.
    try {
        // The link is read when the card is tapped, so a tap after setHotel() opens the new one.
        m_context.read(urlLauncherProvider).openUrl(QUrl(m_guestLink));
    } catch (...) {
    }
}

// Ties a single-line field to one member of the draft, given as a pointer to member:
// &HotelSettingsDraft::phone starts the field with m_draft.phone and writes typing back there. The
// field is kept under its label for textField(), so labels must differ; a second field with the
// same label would replace the first in the map.
QLineEdit *HotelSettingsForm::boundField(const QString &label, QString HotelSettingsDraft::*text)
{
    auto *field = new QLineEdit(m_draft.*text);
    connect(field, &QLineEdit::textEdited, this, [this, text](const QString &typed) { m_draft.*text = typed; });
    m_fields.insert(label, field);
    return field;
}

MultiLineField *HotelSettingsForm::boundLinesField(const QString &label, QString HotelSettingsDraft::*text, int lines)
{
    auto *field = new MultiLineField(lines, lines);
    // Filled before the connection is made, so the first text is not written back. This
    // textChanged carries no text and also fires when code sets it, hence the read from the field
    // itself.
    field->setPlainText(m_draft.*text);
    connect(field, &QPlainTextEdit::textChanged, this, [this, field, text] { m_draft.*text = field->toPlainText(); });
    m_linesFields.insert(label, field);
    return field;
}

QWidget *HotelSettingsForm::detailsCard()
{
    auto *card = new SectionCard;
    card->addWidget(cardTitle(QStringLiteral("Hotel Details")));
    card->contentLayout()->addSpacing(16);

    // The hotel name is wired by hand because it needs a FormTextField with a validator, which
    // boundField() does not make. It is therefore missing from m_fields, and textField() treats
    // its label separately.
    m_name->lineEdit()->setText(m_draft.name);
    m_name->setValidator([](const QString &text) { return requiredValidator(text, QStringLiteral("Hotel name")); });
    connect(m_name->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) { m_draft.name = typed; });
    card->addWidget(new SettingsField(QStringLiteral("Hotel Name"), m_name));
    card->addWidget(new SettingsField(QStringLiteral("Description"),
                                      boundLinesField(QStringLiteral("Description"), &HotelSettingsDraft::description, 3)));
    card->addWidget(new SettingsFieldRow(
        {new SettingsField(QStringLiteral("Address"),
                           boundLinesField(QStringLiteral("Address"), &HotelSettingsDraft::address, 2)),
         new SettingsField(QStringLiteral("Phone"), boundField(QStringLiteral("Phone"), &HotelSettingsDraft::phone))}));
    card->addWidget(new SettingsField(QStringLiteral("Logo URL"), boundField(QStringLiteral("Logo URL"), &HotelSettingsDraft::logo)));
    card->addWidget(new SettingsField(QStringLiteral("Banner URL"),
                                      boundField(QStringLiteral("Banner URL"), &HotelSettingsDraft::banner)));
    // The whole label is the key, so textField() finds this field only when asked with
    // "(optional)" included.
    card->addWidget(new SettingsField(QStringLiteral("Banner Video URL (optional)"),
                                      boundField(QStringLiteral("Banner Video URL (optional)"), &HotelSettingsDraft::bannerVideo),
                                      QStringLiteral("An mp4 or webm takes priority over the banner image.")));
    card->addWidget(new SettingsField(QStringLiteral("Instagram URL"),
                                      boundField(QStringLiteral("Instagram URL"), &HotelSettingsDraft::instagramUrl)));
    QLineEdit *maps = boundField(QStringLiteral("Google Maps Location Link"), &HotelSettingsDraft::locationLink);
    maps->setPlaceholderText(QStringLiteral("https://maps.app.goo.gl/AbCdEf12345"));
    card->addWidget(new SettingsField(QStringLiteral("Google Maps Location Link"), maps,
                                      QStringLiteral("Paste your Google Maps link so guests can navigate to your hotel.")));

    // The editor was created without values, so it gets the draft's appearance before it is shown.
    m_theme->setAppearance(m_draft.appearance);
    card->addWidget(m_theme);
    card->contentLayout()->addSpacing(20);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::outline.name()));
    card->addWidget(divider);
    card->contentLayout()->addSpacing(20);

    card->addWidget(plainTextLabel(QStringLiteral("Localization"), appFont(16, 600), AppColor::text));
    card->contentLayout()->addSpacing(4);
    card->addWidget(plainTextLabel(
        QStringLiteral("Timezone controls how order and request times are shown. Staff language is what you read guest "
                       "submissions in — a note written in another language is translated into it. Guests open in the "
                       "default language and can switch."),
        TextStyle::bodySmall));
    card->contentLayout()->addSpacing(16);
    // Does for dropdowns what boundField() does for text, and hides the member function lookup()
    // inside this method. The inner callback copies code, a parameter that is gone by the time the
    // user picks something. A pick goes straight into the draft, so save() has no dropdown to
    // read.
    const auto lookup = [this](const QString &label, QString HotelSettingsDraft::*code, const QList<LookupOption> &options) {
        auto *dropdown = new LookupDropdown(m_draft.*code, options, [this, code](const QString &picked) { m_draft.*code = picked; });
        m_lookups.insert(label, dropdown);
        return new SettingsField(label, dropdown);
    };
    card->addWidget(new SettingsFieldRow({lookup(QStringLiteral("Timezone"), &HotelSettingsDraft::timezone, timeZoneOptions()),
                                          lookup(QStringLiteral("Country"), &HotelSettingsDraft::country, countryOptions())}));
    card->addWidget(new SettingsFieldRow(
        {lookup(QStringLiteral("Staff language (you read submissions in)"), &HotelSettingsDraft::staffLanguage,
                languageOptions()),
         lookup(QStringLiteral("Default guest language"), &HotelSettingsDraft::defaultGuestLanguage, languageOptions())}));

    m_save->setLeadingIcon(SettingsIcons::save);
    // The button is given the task that save() returns, not just a call, so it can follow the save
    // to its end.
    m_save->setTaskAction([this] { return save(); });
    card->addWidget(leftAligned(m_save));
    return card;
}

QWidget *HotelSettingsForm::passwordCard()
{
    auto *card = new SectionCard;
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new IconView(SettingsIcons::key, 20, AppColor::brand));
    title->addWidget(cardTitle(QStringLiteral("Change password")), 1);
    card->contentLayout()->addLayout(title);
    card->contentLayout()->addSpacing(8);
    card->addWidget(plainTextLabel(QStringLiteral("You will stay signed in here. Every other device is signed out."),
                                   TextStyle::bodyMedium));
    card->contentLayout()->addSpacing(16);
    m_password->setLeadingIcon(SettingsIcons::key);
    // The form only starts this flow and passes itself along as the parent; no password goes
    // through the draft.
    m_password->setTaskAction([this] { return changePasswordFlow(this, m_context); });
    card->addWidget(leftAligned(m_password));
    return card;
}

QWidget *HotelSettingsForm::dangerCard()
{
    auto *card = new SectionCard;
    card->setAccentColor(AppColor::error);
    card->addWidget(cardTitle(QStringLiteral("Danger Zone"), AppColor::error));
    card->contentLayout()->addSpacing(8);
    card->addWidget(plainTextLabel(QStringLiteral("Deleting the hotel removes the property and everything under it — "
                                                  "menus, room QRs, stays, orders, requests and staff accounts."),
                                   TextStyle::bodyMedium));
    card->contentLayout()->addSpacing(16);
    m_delete->setLeadingIcon(SettingsIcons::deleteOutline);
    // The button starts the task straight away; the question to the user is the first step inside
    // deleteHotel().
    m_delete->setTaskAction([this] { return deleteHotel(); });
    card->addWidget(leftAligned(m_delete));
    return card;
}

// Finds single-line fields only: Description and Address are kept in m_linesFields, so those
// labels give null, as does an unknown one.
QLineEdit *HotelSettingsForm::textField(const QString &label) const
{
    return label == QStringLiteral("Hotel Name") ? m_name->lineEdit() : m_fields.value(label);
}

// Null for a label without a dropdown.
QWidget *HotelSettingsForm::lookup(const QString &label) const
{
    return m_lookups.value(label);
}

QCoro::Task<> HotelSettingsForm::save()
{
    // Checked first and on its own, so a bad name is always validated. The || then stops early,
    // which means the colours are looked at only when the name is valid.
    const bool nameValid = m_name->validate();
    if (!nameValid || !m_theme->coloursAreValid()) {
        showErrorToast(QStringLiteral("Check the highlighted fields."));
        co_return;
    }
    // Nothing of the form is touched after the first wait: it may be gone by then.
    AppContext &context = m_context;
    // The body is built from the draft before the wait, so what is typed while the call runs is
    // not part of this save.
    auto updating = context.read(hotelRepositoryProvider).update(hotelSettingsBody(m_draft));
    // A failure is not caught here: the exception leaves through the returned task, and the steps
    // below, including the success message, are skipped.
    co_await updating;
    // Dropped only after the update has gone through, since a read started earlier could bring
    // back the old values. The message waits for the profile as well.
    hotelProvider.discard(context);
    auto loading = context.read(authProvider).loadProfile();
    co_await loading;
    showToast(QStringLiteral("Settings saved."));
}

QCoro::Task<> HotelSettingsForm::deleteHotel()
{
    // Taken before the first wait. After the question is answered only this reference is used and
    // no member, so the rest can run without the form.
    AppContext &context = m_context;
    auto asked = askToConfirm(
        this, {.title = QStringLiteral("Delete this hotel?"),
               .message = QStringLiteral("Every menu, room QR, stay, order, request, staff account and setting is "
                                         "permanently deleted. There is no undo."),
               .confirmLabel = QStringLiteral("Delete hotel"),
               .destructive = true,
               .confirmWord = QStringLiteral("DELETE")});
    // Without a confirmation the task ends here and nothing has been sent.
    if (!co_await asked)
        co_return;
    // Unlike save(), this handles its own failures: one from the delete call or from the profile
    // load after it ends in the same error toast. If the delete call throws, the cached hotel is
    // not dropped.
    try {
        auto deleting = context.read(hotelRepositoryProvider).del();
        co_await deleting;
        hotelProvider.discard(context);
        auto loading = context.read(authProvider).loadProfile();
        co_await loading;
    } catch (...) {
        // current_exception() holds the error only inside the handler, so it is turned into a
        // message right here.
        showErrorToast(toApiException(std::current_exception()).message());
    }
}
