/*
 * Checks the trimmed form of a field's text and answers with the message to show, or an empty
 * string when it passes.
 */
#include "auth/formvalidators.h"

const QRegularExpression &emailPattern()
{
    // Unicode properties: white space means every kind of blank, not only ASCII ones.
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]{2,}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString emailValidator(const QString &text)
{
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
