/*
 * Copies or opens a room's guest link and shows it in a one-line box. The two functions stand
 * alone; the field only displays the link and hands back its text, so whoever owns the field
 * connects it with them.
 */
#include "features/rooms/guestlink.h"

#include "platform/urllauncher.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>

void copyGuestLink(const QString &link)
{
    QGuiApplication::clipboard()->setText(link);
    showToast(QStringLiteral("Link copied!"));
}

void openGuestLink(UrlLauncher &launcher, const QString &link)
{
    launcher.openUrl(QUrl(link));
}

GuestLinkField::GuestLinkField(const QString &link, QWidget *parent)
    : BorderedBox(AppColor::pageBackground, 10, parent)
    , m_text(new QLineEdit(link))
{
    // A read-only line: selectable, and a link too long for the box scrolls instead of
    // widening the row.
    m_text->setReadOnly(true);
    m_text->setFrame(false);
    m_text->setFont(appFont(13));
    // Shows the start of a link that is too long, not its end.
    m_text->setCursorPosition(0);
    m_text->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
                              .arg(AppColor::mutedText.name()));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(m_text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GuestLinkField::setLink(const QString &link)
{
    m_text->setText(link);
    // Setting the text moves the cursor to the end, which would scroll a long link to its tail.
    m_text->setCursorPosition(0);
}

QString GuestLinkField::link() const
{
    return m_text->text();
}
