/*
 * Builds styled labels with the text format fixed, since QLabel otherwise guesses at markup.
 */
#include "features/insights/plainlabel.h"

#include <QLabel>

QLabel *plainLabel(const QString &text, TextStyle style)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, style);
    return label;
}
