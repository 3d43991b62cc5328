/*
 * Shows a message beside an icon on a tinted, rounded background. The free space below belongs to
 * the widget itself: the layout's bottom margin reserves it and the painting leaves it out, so
 * both have to use the same constant. Visibility follows from whether the message is empty.
 */
#include "ui/formerrorbox.h"

#include "ui/icons.h"
#include "ui/scrollintoview.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int padding = 12;
constexpr int spaceBelow = 16;
constexpr int iconSize = 18;
constexpr qreal radius = 10;

} // namespace

FormErrorBox::FormErrorBox(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_message(new QLabel(this))
{
    m_icon->setFixedSize(iconSize, iconSize);
    m_icon->setPixmap(iconPixmap(Icons::errorOutline, iconSize, AppColor::error, devicePixelRatioF()));

    // Plain text, so that markup characters in a message are shown as they are.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setFont(appFont(13));
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, AppColor::error);
    m_message->setPalette(palette);

    auto *layout = new QHBoxLayout(this);
    // The bottom margin is 12 inside the box plus 16 below it, 28 in all.
    layout->setContentsMargins(padding, padding, padding, padding + spaceBelow);
    layout->setSpacing(8);
    // Aligned to the top, so the icon stays by the first line when the message wraps.
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_message, 1, Qt::AlignTop);
    setAccessibleName(QStringLiteral("Error"));
    hide();
}

QString FormErrorBox::message() const
{
    return m_message->text();
}

void FormErrorBox::setMessage(const QString &message)
{
    m_message->setText(message);
    m_message->setAccessibleName(message);
    // Shown before scrolling, since a hidden widget has no space in its layout.
    setVisible(!message.isEmpty());
    if (!message.isEmpty())
        scrollIntoView(this);
}

void FormErrorBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Stops short of the free space: a widget 62 high gets a box 46 high.
    box.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -spaceBelow), radius, radius);
    painter.fillPath(box, AppColor::withOpacity(AppColor::error, 0.1));
}
