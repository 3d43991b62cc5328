/*
 * Lays out an icon and a wrapping message over a background filled in paintEvent; showing and
 * hiding it is left to the owner.
 */
#include "app/shell/offlinebanner.h"

#include "app/shell/navicons.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

OfflineBanner::OfflineBanner(QWidget *parent)
    : QWidget(parent)
{
    auto *icon = new QLabel;
    // Rendered once, at the pixel ratio known during construction, to stay sharp at 16 logical
    // pixels.
    icon->setPixmap(iconPixmap(ShellIcons::wifiOff, 16, AppColor::onError, devicePixelRatioF()));
    icon->setFixedSize(16, 16);

    auto *message = new QLabel(text());
    message->setTextFormat(Qt::PlainText);
    // In a narrow window the text takes more lines instead of forcing a minimum width.
    message->setWordWrap(true);
    message->setFont(appFont(13));
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, AppColor::onError);
    message->setPalette(palette);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(message, 1);
}

QString OfflineBanner::text()
{
    return QStringLiteral("You're offline. Showing the last loaded data.");
}

void OfflineBanner::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppColor::error);
}
