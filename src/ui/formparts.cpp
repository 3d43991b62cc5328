/*
 * Small builders for form pieces, each returning a ready widget or changing the one it is given.
 * The error line is made hidden and is then driven by showFormError(), which sets its text and
 * visibility together.
 */
#include "ui/formparts.h"

#include "ui/scrollintoview.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

QLabel *makeFormErrorLine(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setFont(appFont(14, 500));
    // The 12 px below are a margin of the label itself, so they vanish with it when it is hidden.
    line->setStyleSheet(QStringLiteral("color: %1; margin-bottom: 12px;").arg(AppColor::error.name()));
    line->hide();
    return line;
}

void showFormError(QLabel *line, const QString &message)
{
    line->setText(message);
    line->setVisible(!message.isEmpty());
    // Scrolls only for a message; clearing the line leaves the form where it is.
    if (!message.isEmpty())
        scrollIntoView(line);
}

QLabel *makeFormNote(const QString &text, QWidget *parent)
{
    auto *note = new QLabel(text, parent);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    applyTextStyle(note, TextStyle::bodyMedium);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    return note;
}

void setFixedPrefix(QLineEdit *field, const QString &prefix)
{
    // Drawn as the field's leading icon, so that it keeps its place whatever the field's size.
    const QFontMetrics metrics(field->font());
    const int side = metrics.height();
    // Drawn at twice the size for sharp text on dense screens: a font height of 17 gives 34 by 34
    // pixels, which the ratio of 2 turns back into 17 by 17 in painting units.
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(field->font());
    painter.setPen(AppColor::mutedText);
    // Trimmed, because a trailing space would push the centred sign to the left.
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, prefix.trimmed());
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    field->addAction(QIcon(pixmap), QLineEdit::LeadingPosition);
}

QWidget *makeButtonPair(QWidget *first, QWidget *second)
{
    // Has no parent yet: the caller places it, and both buttons become its children.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return row;
}
