/*
 * Builds two small text widgets for the room QR page, a heading with its subtitle and a warning
 * line whose text can be changed later.
 */
#include "features/rooms/qrsectionheading.h"

#include "ui/icons.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QrSectionHeading::QrSectionHeading(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(plainTextLabel(title, appFont(18, 600), AppColor::text));
    layout->addWidget(plainTextLabel(subtitle, appFont(14), AppColor::mutedText));
}

QrWarningLine::QrWarningLine(QWidget *parent)
    : QWidget(parent)
    , m_text(plainTextLabel(QString(), appFont(12), AppColor::error))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(6);
    auto *icon = new QLabel;
    // Drawn for the widget's pixel ratio, so that the 14 px icon stays sharp on dense screens.
    icon->setPixmap(iconPixmap(Icons::warningAmber, 14, AppColor::error, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop);
    // Aligned to the top, the icon stays beside the first line when the text takes several; the
    // text gets all the remaining width.
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
}

void QrWarningLine::setText(const QString &text)
{
    m_text->setText(text);
}

QString QrWarningLine::text() const
{
    return m_text->text();
}
