#pragma once

#include "ui/openfile.h"
#include "ui/savefile.h"

// The file dialogs answered as a test says: a path, or a cancel (the default). They remember
// what they were opened with.
class ScriptedOpenDialog final : public OpenFileDialog
{
public:
    std::optional<QString> answer;
    QString nameFilter;
    int opened = 0;

    void open(const QString &, const QString &filter, std::function<void(std::optional<QString>)> onClosed) override
    {
        ++opened;
        nameFilter = filter;
        onClosed(answer);
    }
};

class ScriptedSaveDialog final : public SaveFileDialog
{
public:
    std::optional<QString> answer;
    QString title;
    QString suggestedName;
    int opened = 0;

    void open(const QString &dialogTitle, const QString &name, std::function<void(std::optional<QString>)> onClosed) override
    {
        ++opened;
        title = dialogTitle;
        suggestedName = name;
        onClosed(answer);
    }
};
