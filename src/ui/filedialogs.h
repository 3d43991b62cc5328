#pragma once

#include "core/appcontext.h"
#include "ui/openfile.h"
#include "ui/savefile.h"

// The system's file dialogs, shared by every page; tests override them with scripted ones.
inline constexpr Provider<OpenFileDialog> openFileDialogProvider{"openFileDialog", [](AppContext &) {
    return std::shared_ptr<OpenFileDialog>(std::make_shared<QtOpenFileDialog>());
}};
inline constexpr Provider<SaveFileDialog> saveFileDialogProvider{"saveFileDialog", [](AppContext &) {
    return std::shared_ptr<SaveFileDialog>(std::make_shared<QtSaveFileDialog>(nullptr));
}};
