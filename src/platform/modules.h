#pragma once

#include <QList>
#include <QString>

class AudioPlayer;
class LineChart;
struct LineChartStyle;
class PrintService;
class QWidget;

// Services that need a heavy Qt library (sound, printing, charts, ZIP archives) are built as modules of their own in
// the "modules" folder of the data folder and loaded at their first use: the libraries behind
// them are then neither loaded before the first frame nor held in memory until a page needs them.

// The module file of a name, e.g. "sound" gives "<data folder>/modules/sound.so"; the assets
// folder names the data folder it sits in.
QString modulePath(const QString &assetsFolder, const QString &name);

// Loads a module and finds one of its entries; null, with the reason in error, when either
// fails. A module stays loaded for the rest of the process.
QFunctionPointer resolveModuleEntry(const QString &path, const char *entry, QString *error);

template <typename Entry>
Entry moduleEntry(const QString &path, const char *entry, QString *error)
{
    return reinterpret_cast<Entry>(resolveModuleEntry(path, entry, error));
}

// The modules and their entries. Each entry makes the service it is named after; the caller
// owns it.
namespace Modules {
inline const QString sound = QStringLiteral("sound");
inline constexpr char createSoundPlayer[] = "quorvaneCreateSoundPlayer";
using CreateSoundPlayer = AudioPlayer *(*)(const QString &assetsFolder);

inline const QString printing = QStringLiteral("printing");
inline constexpr char createPrintService[] = "quorvaneCreatePrintService";
using CreatePrintService = PrintService *(*)(QWidget *hostView);

inline const QString charts = QStringLiteral("charts");
inline constexpr char createLineChart[] = "quorvaneCreateLineChart";
// The chart is a child of parent, which owns it.
using CreateLineChart = LineChart *(*)(const LineChartStyle &style, QWidget *parent);

inline const QString zip = QStringLiteral("zip");
inline constexpr char writeZipArchive[] = "quorvaneWriteZipArchive";
// Writes contents[i] under names[i] (same length) as regular files with the Unix mode 0644 and
// UTF-8 names; false, with the writer's reason in error, when it fails.
using WriteZipArchive = bool (*)(const QStringList &names, const QList<QByteArray> &contents, QByteArray *archive,
                                 QString *error);
} // namespace Modules
