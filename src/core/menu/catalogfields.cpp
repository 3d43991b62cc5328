/*
 * Turns form text into typed values and prices back into text. The number parsers trim, match an
 * anchored pattern and only then convert, so the pattern settles the spelling and the later checks
 * the range.
 */
#include "core/menu/catalogfields.h"

#include "core/models/menutheme.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<qint64> parseDisplayOrder(const QString &text)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\+?[0-9]+")));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 order = trimmed.toLongLong(&ok);
    // "+07" gives 7. "0" falls to the lower bound, and digits too many for a qint64 fail the
    // conversion.
    if (!ok || order < 1)
        return std::nullopt;
    return order;
}

std::optional<double> parseAddOnPrice(const QString &text)
{
    // The first alternative also takes "12."; the second needs a digit after the point, which
    // refuses a lone ".".
    static const QRegularExpression decimal(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]*)?|\\.[0-9]+")));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double price = trimmed.toDouble(&ok);
    // A run of digits too long for a double reads as infinity.
    if (!ok || !std::isfinite(price))
        return std::nullopt;
    return price;
}

QString addOnPriceText(double price)
{
    return QString::number(price, 'f', QLocale::FloatingPointShortest);
}

bool isHexColor(const QString &text)
{
    return hexColorPattern().match(text).hasMatch();
}
