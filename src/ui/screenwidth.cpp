/*
 * Measures the top-level window rather than the widget itself, so widgets in one window get the
 * same answer.
 */
#include "ui/screenwidth.h"

#include <QWidget>

std::optional<int> screenWidth(const QWidget *context)
{
    if (!context)
        return std::nullopt;
    return context->window()->width();
}

bool isCompactWidth(const QWidget *context)
{
    const std::optional<int> width = screenWidth(context);
    return width && *width < compactWidthLimit;
}
