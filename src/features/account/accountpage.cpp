/*
 * Builds the account page once from section cards, then keeps the widgets in step with shared
 * state. The constructor lays out the sections, wires the actions and subscribes to the session,
 * app lock and live feed; each subscription leads to a show method that reads the current state
 * afresh and writes it into the widgets. User actions go the other way, to the controllers, so the
 * page holds no second copy of the state. The references it takes from the context must outlive
 * the page.
 */
#include "features/account/accountpage.h"

#include "core/attach.h"
#include "core/format.h"
#include "core/live/livefeedcontroller.h"
#include "core/live/livefeedprovider.h"
#include "core/session/applockcontroller.h"
#include "core/session/applockprovider.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "core/staff/permissions.h"
#include "core/update/updatecontroller.h"
#include "core/update/updateproviders.h"
#include "features/account/accounttile.h"
#include "ui/appbutton.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/changepassworddialog.h"
#include "ui/iconview.h"
#include "ui/pageheader.h"
#include "ui/sectioncard.h"
#include "ui/sectiontitle.h"
#include "ui/textlabel.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

namespace AccountIcons {
constexpr AppIcon building{0xe0af};
constexpr AppIcon bell{0xe7f4};
constexpr AppIcon shield{0xe9e0};
constexpr AppIcon fingerprint{0xe90d};
constexpr AppIcon key{0xe73c};
constexpr AppIcon chevronRight{0xe5cc};
constexpr AppIcon checkCircle{0xe86c};
constexpr AppIcon warning{0xe002};
constexpr AppIcon logout{0xe9ba};
constexpr AppIcon update{0xe923};
} // namespace AccountIcons

const QColor okGreen{0x16, 0xA3, 0x4A};

// Builds the round box for the initials; showSession fills in the text. The caller's layout takes
// ownership, as the label is made without a parent.
QLabel *avatar()
{
    auto *label = new QLabel;
    label->setFixedSize(52, 52);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setFont(appFont(16, 600));
    // The radius is half of the 52 pixel side, which makes the square a circle; change the two
    // together.
    label->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 26px;")
                             .arg(AppColor::withOpacity(AppColor::brand, 0.12).name(QColor::HexArgb),
                                  AppColor::brand.name()));
    return label;
}

} // namespace

// The widgets are created without parents in the initializer list and get one when the body puts
// them into cards and layouts. The labels and tiles that depend on state start empty and are
// filled by the show calls at the end, so those calls must stay after the layout work.
AccountPage::AccountPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::settings, parent)
    , m_context(context)
    , m_initials(avatar())
    , m_name(plainTextLabel(QString(), appFont(17, 600), AppColor::text))
    , m_email(plainTextLabel(QString(), TextStyle::bodySmall))
    , m_badge(new BadgeChip(QString(), AppColor::brand, true))
    , m_hotelCard(new SectionCard)
    , m_hotelTile(new AccountTile(AccountIcons::building, QStringLiteral("Hotel"), QString()))
    , m_alertsTile(new AccountTile(AccountIcons::bell, QStringLiteral("You are alerted for"), QString()))
    , m_alertsGap(new QWidget)
    , m_appLockTile(new AccountTile(AccountIcons::fingerprint, QStringLiteral("App lock"), QString()))
    , m_passwordTile(new AccountTile(AccountIcons::key, QStringLiteral("Change password"),
                                     QStringLiteral("Signs out every other device."),
                                     new IconView(AccountIcons::chevronRight, 20, AppColor::mutedText),
                                     [this] { attach(this, changePasswordFlow(this, m_context), [] {}); }))
    , m_bell(new AppSwitch(QStringLiteral("Alert sound")))
    , m_signOut(new AppButton(QStringLiteral("Sign out"), AppButtonVariant::dangerOutline, AppButtonSize::h40))
    , m_version(plainTextLabel(QString(), TextStyle::bodySmall))
    , m_update(new AppButton(QStringLiteral("Check for updates"), AppButtonVariant::secondaryGray, AppButtonSize::h32))
{
    addSection(new PageHeader(QStringLiteral("My Account"),
                              QStringLiteral("Who you are signed in as, and how this device behaves.")));

    auto *identity = new SectionCard;
    auto *identityRow = new QHBoxLayout;
    identityRow->setSpacing(16);
    identityRow->addWidget(m_initials, 0, Qt::AlignTop);
    auto *identityTexts = new QVBoxLayout;
    identityTexts->setSpacing(2);
    identityTexts->addWidget(m_name);
    identityTexts->addWidget(m_email);
    identityTexts->addSpacing(6);
    identityTexts->addWidget(m_badge, 0, Qt::AlignLeft);
    identityRow->addLayout(identityTexts, 1);
    identity->contentLayout()->addLayout(identityRow);
    addSection(identity);

    m_hotelCard->addWidget(new SectionTitle(AccountIcons::building, QStringLiteral("Your hotel")));
    m_hotelCard->contentLayout()->addSpacing(12);
    m_hotelCard->addWidget(m_hotelTile);
    // The gap is a widget and not layout spacing because showSession has to hide it together with
    // the alerts tile; fixed spacing would stay behind for an owner.
    m_alertsGap->setFixedHeight(8);
    m_hotelCard->addWidget(m_alertsGap);
    m_hotelCard->addWidget(m_alertsTile);
    addSection(m_hotelCard);

    auto *security = new SectionCard;
    security->addWidget(new SectionTitle(AccountIcons::shield, QStringLiteral("Security")));
    security->contentLayout()->addSpacing(12);
    security->addWidget(m_appLockTile);
    security->contentLayout()->addSpacing(8);
    security->addWidget(m_passwordTile);
    addSection(security);

    auto *alerts = new SectionCard;
    alerts->addWidget(new SectionTitle(AccountIcons::bell, QStringLiteral("Alerts")));
    alerts->contentLayout()->addSpacing(12);
    auto *bellRow = new QHBoxLayout;
    bellRow->setSpacing(12);
    auto *bellTexts = new QVBoxLayout;
    bellTexts->setSpacing(2);
    bellTexts->addWidget(plainTextLabel(QStringLiteral("Ring the bell for new orders and requests"), appFont(14, 500),
                                        AppColor::text));
    bellTexts->addWidget(plainTextLabel(QStringLiteral("Keeps ringing until every item is handled."), TextStyle::bodySmall));
    bellRow->addLayout(bellTexts, 1);
    bellRow->addWidget(m_bell, 0, Qt::AlignVCenter);
    alerts->contentLayout()->addLayout(bellRow);
    addSection(alerts);
    LiveFeedController &feed = context.read(liveFeedProvider);
    // The switch reports the wish to the feed controller. The subscription to soundEnabled below
    // brings the resulting state back through showSound, so a change made elsewhere shows here as
    // well.
    m_bell->setOnChanged([&feed](bool wanted) { feed.setSoundEnabled(wanted); });

    m_signOut->setLeadingIcon(AccountIcons::logout);
    AuthController &auth = context.read(authProvider);
    // The lambda returns the sign-out task itself, so the button has the running work in hand. It
    // captures the controller and not the page.
    m_signOut->setTaskAction([&auth] { return auth.signOut(); });
    auto *signOutRow = new QWidget;
    auto *signOutLayout = new QHBoxLayout(signOutRow);
    signOutLayout->setContentsMargins(0, 0, 0, 0);
    signOutLayout->addWidget(m_signOut, 0, Qt::AlignLeft);
    addSection(signOutRow);

    auto *about = new QWidget;
    auto *aboutLayout = new QVBoxLayout(about);
    aboutLayout->setContentsMargins(0, 0, 0, 0);
    aboutLayout->setSpacing(8);
    m_version->setAlignment(Qt::AlignCenter);
    aboutLayout->addWidget(m_version);
    m_update->setLeadingIcon(AccountIcons::update);
    // This lambda is a coroutine, and its captures live in the lambda object, not in the
    // coroutine's frame. After the co_await it therefore uses just the local feedback; reading
    // context there would need the lambda to be still alive.
    m_update->setTaskAction([&context]() -> QCoro::Task<> {
        auto checking = context.read(updaterProvider).checkForUpdatesWithFeedback();
        const UpdateCheckFeedback feedback = co_await checking;
        showToast(feedback.title, feedback.detail);
    });
    aboutLayout->addWidget(m_update, 0, Qt::AlignHCenter);
    addSection(about);

    // Changes are subscribed to first, then the four show calls fill in the present values, which
    // a subscription to later changes would not be sure to deliver. Passing this as the receiver
    // ends the session connection with the page. The version has no subscription and is read once.
    connect(&context.read(authStateProvider), &StateNotifier::changed, this, &AccountPage::showSession);
    // The callbacks ignore the value they are given and let the show method read the state, so the
    // first fill and later updates share one path.
    context.read(appLockProvider).state().select(this, &AppLockState::available, [this](bool) { showAppLock(); });
    feed.state().select(this, &LiveFeedState::soundEnabled, [this](bool) { showSound(); });
    showSession();
    showAppLock();
    showSound();
    showVersion();
}

// Joins the scopes' labels in the order given, without sorting or removing duplicates: two scopes
// labelled A and B give "A, B".
QString AccountPage::alertsText(const QStringList &scopes)
{
    if (scopes.isEmpty())
        return QStringLiteral("Nothing yet");
    QStringList labels;
    for (const QString &scope : scopes)
        labels.append(alertScopeLabel(scope));
    return labels.join(QStringLiteral(", "));
}

// Runs at construction and on each change of the auth state. It copes with three cases: a profile,
// a user without a profile, and neither.
void AccountPage::showSession()
{
    const AuthState &state = m_context.read(authStateProvider).value();
    const std::optional<Profile> &profile = state.profile;
    // The profile's name wins, then the user's, then an empty string. While a user is known but
    // the profile is not, the name and email still show.
    const QString name = profile ? profile->name : state.user ? state.user->name : QString();
    const QString email = profile ? profile->email : state.user ? state.user->email : QString();
    m_initials->setText(initialsOf(name));
    m_name->setText(name);
    m_email->setText(email);
    // The role badge and the hotel card need a profile. Without one they are hidden and the method
    // returns before reading it, leaving their old texts in place but out of sight.
    m_badge->setVisible(profile.has_value());
    m_hotelCard->setVisible(profile.has_value());
    if (!profile)
        return;
    // Ownership goes before any role name: an owner with a role still reads "Owner". A member
    // without a role name reads "Staff".
    m_badge->setLabel(profile->isOwner ? QStringLiteral("Owner") : profile->roleName.value_or(QStringLiteral("Staff")));
    m_hotelTile->setSubtitle(profile->restaurantName);
    // An owner sees neither the alerts tile nor the gap above it. The subtitle is set all the
    // same, which is harmless while the tile is hidden.
    m_alertsTile->setVisible(!profile->isOwner);
    m_alertsGap->setVisible(!profile->isOwner);
    m_alertsTile->setSubtitle(alertsText(profile->notifyScopes));
}

// Shows whether the app lock can work on this device, in both the tile's text and its trailing
// icon. The two choices test the same flag and must agree.
void AccountPage::showAppLock()
{
    const bool available = m_context.read(appLockProvider).state().value().available;
    m_appLockTile->setSubtitle(available ? QStringLiteral("Required on launch and after 2 minutes in the background.")
                                         : QStringLiteral("Set a screen lock on this device to protect guest data."));
    // A new icon is made on each call; setTrailing deletes the one before, so repeated changes do
    // not pile up widgets.
    m_appLockTile->setTrailing(available ? new IconView(AccountIcons::checkCircle, 20, okGreen)
                                         : new IconView(AccountIcons::warning, 20, AppColor::error));
}

// Copies the feed's setting into the switch, both at the start and after each change of
// soundEnabled.
void AccountPage::showSound()
{
    m_bell->setOn(m_context.read(liveFeedProvider).state().value().soundEnabled);
}

void AccountPage::showVersion()
{
    QString line = QStringLiteral("Quorvane Admin ");
    const AppVersionInfo &version = m_context.read(appVersionInfoProvider);
    if (version.info)
        line += u'v' + version.info->version + QStringLiteral(" (") + version.info->buildNumber + u')';
    m_version->setText(line);
}
