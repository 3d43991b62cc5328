/*
 * Checks single form fields, each function testing from the most basic failure to the most
 * specific and returning the first message that applies. They hold no state beyond the compiled
 * email pattern, and an empty result means the value passes.
 */
#include "core/formvalidators.h"

#include <algorithm>

const QRegularExpression &emailPattern()
{
    // Unicode properties: white space means every kind of blank, not only ASCII ones.
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]{2,}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString emailValidator(const QString &text)
{
    // Trimming comes first so that a field of blanks is reported as missing, not as malformed.
    const QString email = text.trimmed();
    if (email.isEmpty())
        return QStringLiteral("Email is required");
    if (!emailPattern().match(email).hasMatch())
        return QStringLiteral("Enter a valid email address");
    return {};
}

QString requiredValidator(const QString &text, const QString &label)
{
    if (text.trimmed().isEmpty())
        return label + QStringLiteral(" is required");
    return {};
}

QString codeValidator(const QString &text)
{
    const QString code = text.trimmed();
    bool isNumber = false;
    code.toLongLong(&isNumber);
    // Both tests are needed: "12345" is a number but too short, "12a456" has the length but is no
    // number.
    if (code.size() != 6 || !isNumber)
        return QStringLiteral("Enter the 6-digit code");
    return {};
}

QString signupPasswordValidator(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Password is required");
    if (text.size() < 8)
        return QStringLiteral("Minimum 8 characters");
    return {};
}

QString passwordRuleValidator(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Password is required");
    if (text.size() < 10)
        return QStringLiteral("Use at least 10 characters");
    const auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Each kind must occur at least once: "abcdefghij" fails for want of a digit, "123456789é" for
    // want of an ASCII letter.
    if (std::none_of(text.cbegin(), text.cend(), isAsciiLetter) || std::none_of(text.cbegin(), text.cend(), isDigit))
        return QStringLiteral("Include at least one letter and one number");
    return {};
}
