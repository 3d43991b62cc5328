#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

enum class FilePathPurpose { open, save };

// The platform's file dialog for one path, window-modal over parent (over the active window
// when null), opened without blocking. onClosed gets the chosen path, or none when the user
// cancelled. nameFilter is in QFileDialog's form ("CSV files (*.csv)"); suggestedName may be empty.
void openFilePathDialog(QWidget *parent, FilePathPurpose purpose, const QString &title, const QString &nameFilter,
                        const QString &suggestedName, std::function<void(std::optional<QString> path)> onClosed);
