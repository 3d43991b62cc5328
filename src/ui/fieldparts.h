#pragma once

#include "ui/icons.h"

#include <QString>

class QLabel;
class QWidget;

// Small pieces the form fields share: their labels, their validation line and the icons the
// shared set does not have.

namespace FieldIcons {
inline constexpr AppIcon visibility{0xe8f4};
inline constexpr AppIcon visibilityOff{0xe8f5};
inline constexpr AppIcon schedule{0xe8b5};
inline constexpr AppIcon allInclusive{0xeb3d};
inline constexpr AppIcon dateRange{0xe916};
inline constexpr AppIcon chevronLeft{0xe5cb};
inline constexpr AppIcon expandLess{0xe5ce};
inline constexpr AppIcon chevronRight{0xe5cc};
} // namespace FieldIcons

// The small label over a picker or a group of controls: 12 px, muted text colour.
QLabel *makeSmallFieldLabel(const QString &text, QWidget *parent = nullptr);
// The validation line under a field: 12 px in the error colour, hidden while empty.
QLabel *makeFieldErrorLabel(QWidget *parent = nullptr);
// Shows message on label (hides it when empty).
void showFieldError(QLabel *label, const QString &message);
// Marks a line edit as failing validation (the theme draws its border in the error colour).
void setFieldErrorState(QWidget *field, bool error);
