/*
 * Filters the input of a one-time code and sizes its type. The validator rewrites the text on each
 * edit, and the resulting text change lets applyFont() switch between the hint's font and the
 * code's.
 */
#include "auth/codefield.h"

#include "ui/theme.h"
#include "core/formvalidators.h"

#include <QLineEdit>

DigitsOnlyValidator::DigitsOnlyValidator(int length, QObject *parent)
    : QValidator(parent)
    , m_length(length)
{
}

QValidator::State DigitsOnlyValidator::validate(QString &input, int &position) const
{
    QString digits;
    int digitsBeforeCursor = 0;
    for (int index = 0; index < input.size(); ++index) {
        const QChar c = input.at(index);
        // Compares with the ASCII range, so digits of other scripts are dropped too.
        if (c < u'0' || c > u'9')
            continue;
        digits.append(c);
        if (index < position)
            ++digitsBeforeCursor;
    }
    // Too many digits refuse the whole edit instead of cutting it, so pasting eight digits changes
    // nothing.
    if (digits.size() > m_length)
        return Invalid; // further input is refused
    input = digits;
    // The cursor moves back by the characters dropped before it: in "12 34-56", position 5 becomes
    // 4.
    position = digitsBeforeCursor;
    // A short code is acceptable here as well. QLineEdit holds back returnPressed for unacceptable
    // input, so Return still works and codeValidator judges the code.
    return Acceptable;
}

CodeField::CodeField(const QString &hint, qreal letterSpacing, QWidget *parent)
    : FormTextField(hint, parent)
    , m_letterSpacing(letterSpacing)
{
    QLineEdit *edit = lineEdit();
    edit->setValidator(new DigitsOnlyValidator(codeLength, edit));
    edit->setAlignment(Qt::AlignCenter);
    edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    setValidator(codeValidator);
    connect(edit, &QLineEdit::textChanged, this, &CodeField::applyFont);
    applyFont();
}

void CodeField::applyFont()
{
    if (lineEdit()->text().isEmpty()) {
        lineEdit()->setFont(appFont(16));
        return;
    }
    QFont font = appFont(24, 600);
    font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    lineEdit()->setFont(font);
}
