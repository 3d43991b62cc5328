#pragma once

#include <QRegularExpression>
#include <QString>

// Validators of the sign-in screens and the staff and password forms. Each gives the
// message to show under the field, or an empty text when the value is fine; a null text
// counts as empty.

// One or more characters that are neither white space nor "@", "@", then the same, a dot
// and at least two more such characters (dots allowed) up to the end.
const QRegularExpression &emailPattern();

// "Email is required" or "Enter a valid email address", judged on the trimmed text.
QString emailValidator(const QString &text);
// label + " is required" when the trimmed text is empty.
QString requiredValidator(const QString &text, const QString &label);
// The rule for a new password: not empty, at least 10 characters, and at least one letter
// A to Z (either case) and one digit. The text is taken as typed, blanks included.
QString passwordRuleValidator(const QString &text);
