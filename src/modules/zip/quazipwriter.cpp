/*
 * Packs named byte arrays into a zip archive in memory, writing through QuaZip into a buffer over
 * the caller's array. Every step is checked, and the first failure ends the work with a message in
 * error.
 */
#include "platform/modules.h"

#include <QBuffer>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <type_traits>

namespace {

// The "version made by" host of entries whose attributes carry Unix modes.
constexpr uint unixHost = 3;

// Returns false in every case, so a caller can report and leave in one statement. error must not
// be null.
bool fail(QString *error, const QString &what, int code)
{
    *error = QStringLiteral("%1 (zip error %2)").arg(what).arg(code);
    return false;
}

} // namespace

// names and contents run in parallel, so contents needs at least as many items as names. No names
// at all gives an archive without entries.
extern "C" Q_DECL_EXPORT bool quorvaneWriteZipArchive(const QStringList &names, const QList<QByteArray> &contents,
                                                      QByteArray *archive, QString *error)
{
    static_assert(std::is_same_v<decltype(&quorvaneWriteZipArchive), Modules::WriteZipArchive>);
    QBuffer buffer(archive);
    QuaZip zip(&buffer);
    zip.setUtf8Enabled(true);
    zip.setOsCode(unixHost);
    if (!zip.open(QuaZip::mdCreate))
        return fail(error, QStringLiteral("Could not start the archive"), zip.getZipError());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QuaZipNewInfo info(names[i]);
        // Amounts to Unix mode 0644: the owner reads and writes, the others only read.
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                            | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        info.uncompressedSize = ulong(contents[i].size());
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, info))
            return fail(error, QStringLiteral("Could not add %1").arg(names[i]), entry.getZipError());
        // A short write counts as a failure too.
        if (entry.write(contents[i]) != contents[i].size())
            return fail(error, QStringLiteral("Could not write %1").arg(names[i]), entry.getZipError());
        // Closing finishes the entry and can fail itself, so the error is read afterwards. It must
        // also happen before the next entry opens.
        entry.close();
        if (entry.getZipError() != 0)
            return fail(error, QStringLiteral("Could not write %1").arg(names[i]), entry.getZipError());
    }
    // Closing writes the central directory, without which the archive is unreadable, so success is
    // only known after it.
    zip.close();
    if (zip.getZipError() != 0)
        return fail(error, QStringLiteral("Could not finish the archive"), zip.getZipError());
    return true;
}
