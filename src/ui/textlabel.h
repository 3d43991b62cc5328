#pragma once

#include "ui/theme.h"

class QCheckBox;
class QLabel;

// A word-wrapping label that shows its text as plain text, never as rich text: for every
// text that comes from the backend or a guest.
QLabel *plainTextLabel(const QString &text, const QFont &font, const QColor &color);
QLabel *plainTextLabel(const QString &text, TextStyle style);

// A check box whose label shows as written (an "&" marks no shortcut letter), 14 px.
QCheckBox *plainCheckBox(const QString &label);
