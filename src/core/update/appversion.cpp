/*
 * Turns dotted text into a list of numbers, and back, and orders versions number by number instead
 * of as text. The constructor is private, so parse is where outside text is checked, and it
 * refuses the whole text if one piece is bad.
 */
#include "core/update/appversion.h"

#include <QStringList>

#include <algorithm>

AppVersion::AppVersion(QList<qint64> parts)
    : m_parts(std::move(parts))
{
}

std::optional<AppVersion> AppVersion::parse(const QString &text)
{
    // Cutting at "+" and then at "-" reduces "1.4.2-beta+17" to "1.4.2-beta" and then to "1.4.2",
    // so neither suffix takes part in comparisons.
    const QString core = text.trimmed().section(u'+', 0, 0).section(u'-', 0, 0);
    if (core.isEmpty())
        return std::nullopt;
    QList<qint64> parts;
    for (const QString &piece : core.split(u'.')) {
        // toLongLong alone would accept spaces around a number, as in "1. 2"; ok in turn catches
        // digit runs too long for 64 bits.
        const bool digitsOnly = !piece.isEmpty()
            && std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool ok = false;
        const qint64 value = piece.toLongLong(&ok);
        if (!digitsOnly || !ok)
            return std::nullopt;
        parts.append(value);
    }
    return AppVersion(std::move(parts));
}

QString AppVersion::toString() const
{
    // Prints the numbers as stored: "1.02" comes back as "1.2", while "1.2.0" keeps its zero
    // although it compares equal to 1.2.
    QStringList pieces;
    for (qint64 part : m_parts)
        pieces.append(QString::number(part));
    return pieces.join(u'.');
}

std::strong_ordering AppVersion::operator<=>(const AppVersion &other) const
{
    const qsizetype length = std::max(m_parts.size(), other.m_parts.size());
    for (qsizetype i = 0; i < length; ++i) {
        const qint64 mine = m_parts.value(i, 0);
        const qint64 theirs = other.m_parts.value(i, 0);
        if (mine != theirs)
            return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}
