#pragma once

class QColor;
class QFont;
class QLabel;
class QString;

// A wrapping plain-text label in a font and colour: safe for text from the backend or a guest.
QLabel *plainTextLabel(const QString &text, const QFont &font, const QColor &color);
