#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

// The system's open-file dialog for one file, behind an interface so tests can answer it.
class OpenFileDialog
{
public:
    virtual ~OpenFileDialog() = default;

    // Opens the dialog without blocking; onClosed gets the chosen path, or none when the user
    // cancelled. nameFilter is in QFileDialog's form ("CSV files (*.csv)").
    virtual void open(const QString &title, const QString &nameFilter,
                      std::function<void(std::optional<QString> path)> onClosed) = 0;
};

// The platform's dialog, window-modal over parent (over the active window when null).
class QtOpenFileDialog final : public OpenFileDialog
{
public:
    explicit QtOpenFileDialog(QWidget *parent = nullptr);

    void open(const QString &title, const QString &nameFilter,
              std::function<void(std::optional<QString> path)> onClosed) override;

private:
    QWidget *m_parent;
};

struct PickedFile
{
    QString name; // the file's name without its folder
    QByteArray bytes;
};

// Asks for one ".csv" file and reads it whole on a worker thread; none when the user
// cancelled. A file that cannot be read is thrown as ApiException naming the file.
QCoro::Task<std::optional<PickedFile>> pickCsvFile(OpenFileDialog &dialog);
