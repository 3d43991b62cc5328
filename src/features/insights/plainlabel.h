#pragma once

#include "ui/theme.h"

class QLabel;

// A label of the insights page in a text style, never read as rich text (names and notes
// come from guests and the backend).
QLabel *plainLabel(const QString &text, TextStyle style);
