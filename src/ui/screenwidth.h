#pragma once

#include <optional>

class QWidget;

// The window width at which layouts switch to their narrow form.
inline constexpr int compactWidthLimit = 640;

// The logical width of the window that holds context; none without a context.
std::optional<int> screenWidth(const QWidget *context);
// True when the window holding context is narrower than 640; no context is not compact.
bool isCompactWidth(const QWidget *context);
