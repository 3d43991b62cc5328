/*
 * Reads the manifest in two stages: fromBody brings an answer to a JSON object, and fromJson picks
 * the Windows entry out of it. A bad version or url rejects the whole manifest, whereas the hash,
 * notes and minimum merely stay empty when they cannot be read.
 */
#include "core/update/updatemanifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace {

// A value that is not text is read in its text form; null, absent and empty give none.
std::optional<QString> textOf(const QJsonValue &value)
{
    // A version written as a JSON number loses trailing zeros: 1.10 arrives as "1.1", so such
    // versions need quotes in the manifest.
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble() || value.isBool())
        text = value.toVariant().toString();
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<AppVersion> versionOf(const QJsonValue &value)
{
    const std::optional<QString> text = textOf(value);
    return text ? AppVersion::parse(*text) : std::nullopt;
}

} // namespace

std::optional<UpdateManifest> UpdateManifest::fromJson(const QJsonValue &value)
{
    // toObject gives an empty object for anything else, so a list or null ends at the isObject
    // test without a check of its own.
    const QJsonValue entry = value.toObject().value(QLatin1String("windows"));
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject windows = entry.toObject();

    const std::optional<AppVersion> version = versionOf(windows.value(QLatin1String("version")));
    // StrictMode refuses a malformed address where the default mode would try to repair it. The
    // host test below also turns away an https address that names no server.
    const QUrl url(textOf(windows.value(QLatin1String("url"))).value_or(QString()), QUrl::StrictMode);
    if (!version || !url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;

    // Lower case matches the hex from fileSha256, because verifyInstaller compares the two as
    // plain text.
    std::optional<QString> sha256 = textOf(windows.value(QLatin1String("sha256")));
    if (sha256)
        sha256 = sha256->toLower();
    return UpdateManifest{*version, url, sha256, textOf(windows.value(QLatin1String("notes"))),
                          versionOf(windows.value(QLatin1String("minimum")))};
}

std::optional<UpdateManifest> UpdateManifest::fromBody(const QJsonValue &body)
{
    if (!body.isString())
        return fromJson(body);
    QString text = body.toString();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}
