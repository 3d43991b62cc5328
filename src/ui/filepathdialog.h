#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

enum class FilePathPurpose { open, save };

// The platform's file dialog for one path, window-modal over parent (over the active window
// when null), opened without blocking. onClosed gets the chosen path, or none when the user
// cancelled. nameFilter is in QFileDialog's form ("CSV files (*.csv)"); suggestedName may be empty.
// The dialog starts in startFolder, or where the platform's dialog starts when that is empty.
void openFilePathDialog(QWidget *parent, FilePathPurpose purpose, const QString &title, const QString &nameFilter,
                        const QString &suggestedName, std::function<void(std::optional<QString> path)> onClosed,
                        const QString &startFolder = {});

// Where a save dialog starts: lastFolder when it still exists, else the user's documents
// folder, else the downloads folder, else the home folder.
QString saveStartFolder(const QString &lastFolder);
