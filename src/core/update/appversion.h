#pragma once

#include <QList>
#include <QString>

#include <compare>
#include <optional>

// A dotted version number such as 1.4.2: an ordered list of non-negative integers.
class AppVersion
{
public:
    // "1.4.2+17" and "1.4.2-beta" read as 1.4.2; "1.4a", "1..2" and "" give none.
    static std::optional<AppVersion> parse(const QString &text);

    const QList<qint64> &parts() const { return m_parts; }
    // The parts joined with ".".
    QString toString() const;

    // Missing parts count as 0, so 1.2 equals 1.2.0 and 1.10 is above 1.9.
    std::strong_ordering operator<=>(const AppVersion &other) const;
    bool operator==(const AppVersion &other) const { return (*this <=> other) == 0; }

private:
    explicit AppVersion(QList<qint64> parts);

    QList<qint64> m_parts;
};
