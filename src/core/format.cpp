/*
 * Turns amounts, dates, counts, keys and names into the text the pages show, and colour text into
 * a colour. The functions do not depend on each other; they share only the two fixed locales and
 * the rupee sign, so the result does not follow the language of the machine. Input that yields
 * nothing usable mostly ends in a fixed fallback, such as "?" for initials or "qr" for a slug.
 */
#include "core/format.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

const QLocale &indianLocale()
{
    static const QLocale locale(QLocale::English, QLocale::India);
    return locale;
}

const QLocale &englishLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

const QString rupee = QStringLiteral("₹");

// A thousand lakh crore rupees: amounts from here on are written with an exponent.
constexpr double largestGroupedAmount = 1e15;

} // namespace

QString formatMoney(double amount)
{
    // Past any real total the digits would run to a column of up to 309 that no card or
    // field can hold: such amounts keep three significant digits and an exponent.
    if (std::isfinite(amount) && std::abs(amount) >= largestGroupedAmount)
        return (amount < 0 ? QStringLiteral("-") : QString()) + rupee + QString::number(std::abs(amount), 'e', 2);
    // Infinity and NaN count as not whole, so they never reach the comparison with their own
    // floor.
    const bool whole = std::isfinite(amount) && std::floor(amount) == amount;
    const int decimals = whole ? 0 : 2;
    // The locale writes negative amounts in brackets; a leading minus reads better in lists.
    const QString magnitude = indianLocale().toCurrencyString(std::abs(amount), rupee, decimals);
    // The sign follows the rounded value: -0.004 times 100 rounds to 0, so it is written without a
    // minus, while -0.4 rounds to 40 and keeps it.
    const bool showsNonZero = std::round(std::abs(amount) * 100) != 0;
    return amount < 0 && showsNonZero ? QLatin1Char('-') + magnitude : magnitude;
}

QString formatDateTime(const QDateTime &value)
{
    // "AP" gives "AM"/"PM"; a lower-case "a" would give "am"/"pm".
    return englishLocale().toString(value, QStringLiteral("dd MMM, hh:mm AP"));
}

QString formatDayMonth(const QDate &date)
{
    return englishLocale().toString(date, QStringLiteral("d MMM"));
}

QString badgeCountText(qint64 count)
{
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString countLabel(qint64 count, const QString &noun)
{
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

QString serviceCategoryLabel(const QString &key)
{
    if (key == QLatin1String("housekeeping"))
        return QStringLiteral("Housekeeping");
    if (key == QLatin1String("maintenance"))
        return QStringLiteral("Maintenance");
    if (key == QLatin1String("frontdesk"))
        return QStringLiteral("Front Desk");
    if (key == QLatin1String("concierge"))
        return QStringLiteral("Concierge");

    static const QRegularExpression separators(QStringLiteral("[-_\\s]+"));
    // Skipping empty parts guarantees that each word has a first character for word[0] below. An
    // empty key gives no words and so an empty label.
    QStringList words = key.split(separators, Qt::SkipEmptyParts);
    for (QString &word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

QColor parseHexColor(const QString &text)
{
    static const QColor brand(0x5B, 0x54, 0xBB);
    QString digits = text;
    if (const qsizetype hash = digits.indexOf(QLatin1Char('#')); hash >= 0)
        digits.remove(hash, 1);
    // Six digits carry no alpha, so full opacity goes in front: "#5B54BB" becomes "FF5B54BB".
    if (digits.size() == 6)
        digits.prepend(QLatin1String("FF"));

    bool ok = false;
    quint64 value = digits.toULongLong(&ok, 16);
    if (!ok)
        value = quint64(digits.toLongLong(&ok, 16));
    if (!ok)
        return brand;
    const quint32 argb = quint32(value);
    return QColor::fromRgba(argb);
}

QString initialsOf(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString initials;
    // mid gives just one word when there is no second: "front desk team" gives "FD", "reception"
    // gives "R".
    for (const QString &word : words.mid(0, 2))
        initials += word.at(0).toUpper();
    return initials;
}

QString fileSlug(const QString &text)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^-+|-+$"));
    // The order matters: lower-casing comes first because the pattern keeps only a-z, and the
    // edges are cut last because the replacement itself can leave a "-" there. "Café Menu!" turns
    // into "caf-menu-", then "caf-menu".
    QString slug = text.toLower().replace(others, QStringLiteral("-")).remove(edges);
    return slug.isEmpty() ? QStringLiteral("qr") : slug;
}
