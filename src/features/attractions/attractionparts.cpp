/*
 * Makes the attraction inputs without a parent, for a layout to adopt, and marks a required input
 * as blank or filled.
 */
#include "features/attractions/attractionparts.h"

#include "ui/fieldparts.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

QLineEdit *attractionLineInput(const QString &hint)
{
    auto *input = new QLineEdit;
    input->setPlaceholderText(hint);
    input->setMinimumHeight(44);
    return input;
}

QPlainTextEdit *attractionTextInput(int lines, const QString &hint)
{
    auto *input = new QPlainTextEdit;
    input->setPlaceholderText(hint);
    input->setTabChangesFocus(true);
    input->setFont(appFont(14));
    const QFontMetrics metrics(input->font());
    const QMargins margins = input->contentsMargins();
    // Counted from the font set above. For example, 2 lines with a spacing of 17, a document
    // margin of 4 and no contents margins give 34 + 8 + 24 = 66.
    input->setFixedHeight(lines * metrics.lineSpacing() + 2 * int(input->document()->documentMargin()) + margins.top()
                          + margins.bottom() + 24);
    return input;
}

bool checkRequired(QWidget *input, const QString &text, QLabel *error)
{
    // Spaces alone count as blank. Filled text passes an empty message, which takes the place of
    // an earlier "Required".
    const bool blank = text.trimmed().isEmpty();
    showFieldError(error, blank ? QStringLiteral("Required") : QString());
    setFieldErrorState(input, blank);
    return !blank;
}
