#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

// How values read the same on every page.

// Indian rupees with Indian digit grouping ("₹12,34,567"): no decimals for a whole amount,
// else two; a negative amount as "-₹50". From 10^15 on, beyond any real total, three
// significant digits and an exponent ("₹1.00e+308"), so the text stays short.
QString formatMoney(double amount);
// "05 Mar, 02:07 PM": English month abbreviations, the value's own time zone.
QString formatDateTime(const QDateTime &value);
// "3 Mar": day and English month abbreviation.
QString formatDayMonth(const QDate &date);
// A count badge's text: the number, or "99+" from 100.
QString badgeCountText(qint64 count);
// "1 room", "3 rooms", "0 rooms".
QString countLabel(qint64 count, const QString &noun);
// The fixed label of a known request category, else one built from the key ("room_service"
// gives "Room Service").
QString serviceCategoryLabel(const QString &key);
// "#5B54BB", "5B54BB" and "FF5B54BB" give the same opaque colour, eight digits keep their
// alpha; anything that is not hexadecimal gives the brand colour.
QColor parseHexColor(const QString &text);
// The capitals of the first two words, or "?".
QString initialsOf(const QString &name);
// A file-name-safe form: lower case, runs of other characters than a-z and 0-9 as one "-",
// no "-" at either end, "qr" when nothing is left.
QString fileSlug(const QString &text);
