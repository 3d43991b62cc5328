#pragma once

#include <QString>

#include <optional>

class QMimeData;

// Drags within this program carry a token made anew each run before their text: another
// program may claim the same type but cannot know the token, so its drops are never taken.

// The data of a drag of text under mimeType.
QMimeData *privateDragData(const char *mimeType, const QString &text);
// The text that data carries under mimeType when it comes from privateDragData of this run.
std::optional<QString> privateDragText(const QMimeData *data, const char *mimeType);
