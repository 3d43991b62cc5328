#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The system's save dialog, behind an interface so tests can answer it.
class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;

    // Opens the dialog without blocking; onClosed gets the chosen path, or none when the
    // user cancelled.
    virtual void open(const QString &title, const QString &suggestedName,
                      std::function<void(std::optional<QString> path)> onClosed) = 0;
};

// The platform's dialog, window-modal over parent (null: the active window). It starts in the
// folder last saved into through it, else in the user's documents or downloads folder.
class QtSaveFileDialog final : public SaveFileDialog
{
public:
    explicit QtSaveFileDialog(QWidget *parent);

    void open(const QString &title, const QString &suggestedName,
              std::function<void(std::optional<QString> path)> onClosed) override;

private:
    QWidget *m_parent;
    std::shared_ptr<QString> m_lastFolder = std::make_shared<QString>();
};

struct SaveOutcome
{
    enum class Status { saved, cancelled, failed };
    Status status;
    QString error; // why it failed
};

// Asks where to save bytes (the dialog is titled "Save " + fileName and suggests fileName),
// writes them in full, replacing any earlier content of the file at once, and then shows
// the toast "Saved " + fileName. A cancelled dialog writes nothing and shows nothing. A
// failed write leaves any earlier file as it was and is reported to onFinished, whose
// caller shows its own failure toast.
void saveBytesToFile(SaveFileDialog &dialog, QByteArray bytes, QString fileName,
                     std::function<void(const SaveOutcome &)> onFinished = {});
