#pragma once

#include <QString>

#include <optional>

// The readings of the typed fields of the category, add-on and tag forms.

// The text trimmed, or none when nothing is left.
std::optional<QString> trimmedOrNone(const QString &text);

// A display order: a whole number of at least 1, a plus sign before it and blanks around it allowed.
std::optional<qint64> parseDisplayOrder(const QString &text);

// A price: a plain decimal ("12", "12.50", ".5") of 0 or more, blanks around it allowed.
// Signs, exponents and words ("inf", "nan") are refused, so the number is always finite.
std::optional<double> parseAddOnPrice(const QString &text);

// A price as the form shows it: no decimals when whole (50), else its shortest form (49.5).
QString addOnPriceText(double price);

// "#" and six hexadecimal digits, in either case.
bool isHexColor(const QString &text);
