/*
 * Builds the support page from a set of contact details: a header, a card about availability, a
 * card of contact rows and a closing line. Each row gets a value to show and a link derived from
 * it. A tap hands the link to the launcher and falls back to copying the value, which a toast
 * confirms. The office has no link, so its row only shows text.
 */
#include "features/contact/contactpage.h"

#include "platform/urllauncher.h"
#include "ui/iconactionbutton.h"
#include "ui/iconview.h"
#include "ui/pageheader.h"
#include "ui/sectioncard.h"
#include "ui/textlabel.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QUrl>

namespace {

namespace ContactIcons {
constexpr AppIcon supportAgent{0xf0e2};
constexpr AppIcon phone{0xe0cd};
constexpr AppIcon email{0xe0be};
constexpr AppIcon globe{0xe80b};
constexpr AppIcon location{0xe0c8};
constexpr AppIcon copy{0xe14d};
} // namespace ContactIcons

} // namespace

// The phones come as one string with a bar between numbers, and empty parts are dropped: "12
// 34||56 78" gives two phones.
SupportContacts SupportContacts::compiledIn()
{
    return {QStringLiteral(QUORVANE_SUPPORT_PHONES).split(u'|', Qt::SkipEmptyParts),
            QStringLiteral(QUORVANE_SUPPORT_EMAIL), QStringLiteral(QUORVANE_WEBSITE), QStringLiteral(QUORVANE_OFFICE)};
}

// The row keeps the launcher by reference, so the launcher has to outlive it.
ContactRow::ContactRow(AppIcon icon, const QString &label, const QString &value, const QString &link,
                       UrlLauncher &launcher, QWidget *parent)
    : TapArea(parent)
    , m_value(value)
    , m_link(link)
    , m_launcher(launcher)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 8, 8);
    layout->setSpacing(16);
    layout->addWidget(new IconView(icon, 22, AppColor::brand), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(value, appFont(15, 500), AppColor::text));
    texts->addWidget(plainTextLabel(label, TextStyle::bodySmall));
    layout->addLayout(texts, 1);
    // A row without a link ends here: it gets no tap action and no copy button, and copyButton()
    // stays null.
    if (link.isEmpty())
        return;
    setOnTap([this] { open(); });
    auto *copyButton = new IconActionButton(ContactIcons::copy, QStringLiteral("Copy"));
    copyButton->setOnPressed([this] { copy(); });
    layout->addWidget(copyButton, 0, Qt::AlignVCenter);
    m_copy = copyButton;
}

// The result starts as false and stays so when the launcher throws, so a refusal and an exception
// both end in copy().
void ContactRow::open()
{
    bool opened = false;
    try {
        opened = m_launcher.openUrl(QUrl(m_link));
    } catch (...) {
        // A launcher that fails is treated as one that could not open the link.
    }
    if (!opened)
        copy();
}

void ContactRow::copy()
{
    // The value is copied as shown, not the link, so a phone keeps its blanks and an email comes
    // without "mailto:".
    QGuiApplication::clipboard()->setText(m_value);
    showToast(QStringLiteral("Copied ") + m_value);
}

ContactPage::ContactPage(const SupportContacts &contacts, UrlLauncher &launcher, QWidget *parent)
    : PageScaffold(PageWidth::contact, parent)
{
    addSection(new PageHeader(
        QStringLiteral("Contact us"),
        QStringLiteral("Questions, setup help or something not working? The Quorvane team is here around the clock.")));

    auto *support = new SectionCard;
    auto *supportRow = new QHBoxLayout;
    supportRow->setSpacing(16);
    auto *badge = new QWidget;
    badge->setFixedSize(44, 44);
    // The tint's opacity of 0.1 survives only in the ARGB form of the name; the default form of
    // name() would drop the alpha and paint the badge in solid brand colour.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                             .arg(AppColor::withOpacity(AppColor::brand, 0.1).name(QColor::HexArgb)));
    auto *badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(10, 10, 10, 10);
    badgeLayout->addWidget(new IconView(ContactIcons::supportAgent, 24, AppColor::brand));
    supportRow->addWidget(badge, 0, Qt::AlignTop);
    auto *supportTexts = new QVBoxLayout;
    supportTexts->setSpacing(2);
    supportTexts->addWidget(plainTextLabel(QStringLiteral("Support available 24×7, every day"), appFont(16, 600),
                                           AppColor::text));
    supportTexts->addWidget(plainTextLabel(QStringLiteral("Call or email us any time, including nights, weekends and holidays."),
                                           appFont(14), AppColor::mutedText));
    supportRow->addLayout(supportTexts, 1);
    support->contentLayout()->addLayout(supportRow);
    addSection(support);

    auto *list = new SectionCard;
    // No side padding here, because each row brings its own margins of 16 on the left and 8 on the
    // right.
    list->setPadding(QMargins(0, 8, 0, 8));
    // One row per phone, ahead of the fixed three. With two phones rows() holds five entries: both
    // phones, then email, website and office.
    for (const QString &phone : contacts.phones)
        m_rows.append(new ContactRow(ContactIcons::phone, QStringLiteral("Call"), phone, dialLink(phone), launcher));
    m_rows.append(new ContactRow(ContactIcons::email, QStringLiteral("Email"), contacts.email,
                                 QStringLiteral("mailto:") + contacts.email, launcher));
    // The scheme is added to the link only, so the row shows and copies the bare website.
    m_rows.append(new ContactRow(ContactIcons::globe, QStringLiteral("Website"), contacts.website,
                                 QStringLiteral("https://") + contacts.website, launcher));
    m_rows.append(new ContactRow(ContactIcons::location, QStringLiteral("Office"), contacts.office, QString(), launcher));
    for (ContactRow *row : std::as_const(m_rows))
        list->addWidget(row);
    addSection(list);

    QLabel *maker = plainTextLabel(QStringLiteral("Quorvane is a product of Dovrantel Technologies."), TextStyle::bodySmall);
    maker->setAlignment(Qt::AlignCenter);
    addSection(maker);
}

// Works on a copy, so the caller's number keeps its blanks for display. Only the space character
// is removed: "+1 23-45" becomes "tel:+123-45", with the hyphen kept.
QString ContactPage::dialLink(const QString &number)
{
    QString digits = number;
    digits.remove(u' ');
    return QStringLiteral("tel:") + digits;
}
