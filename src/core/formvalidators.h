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
// "Enter the 6-digit code" unless the trimmed text is six characters that read as a whole
// number.
QString codeValidator(const QString &text);
// The rule for a new account's password: "Password is required" when empty (not trimmed),
// "Minimum 8 characters" below eight characters; anything longer passes.
QString signupPasswordValidator(const QString &text);
// The rule for a new password: at least 10 characters with a letter of A to Z (either case)
// and a digit; any other character is allowed but does not count as a letter.
QString passwordRuleValidator(const QString &text);
