/*
 * Styles a form label and stacks it on an input.
 */
#include "ui/fieldlabel.h"

#include "ui/theme.h"

#include <QVBoxLayout>

FieldLabel::FieldLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Keeps a text with characters such as "<" from being read as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(appFont(14, 500));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, AppColor::text);
    setPalette(palette);
    setContentsMargins(0, 0, 0, 8);
}

LabelledField::LabelledField(const QString &text, QWidget *input, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The gap comes from the label's bottom margin of 8, and layout spacing would add to it.
    layout->setSpacing(0);
    layout->addWidget(new FieldLabel(text));
    layout->addWidget(input);
}
