#pragma once

#include "core/update/appversion.h"

#include <QString>
#include <QUrl>

#include <optional>

class QJsonValue;

// The Windows entry of the published update manifest:
// {"windows": {"version", "url", "sha256", "notes", "minimum"}}.
struct UpdateManifest
{
    AppVersion version;
    // Always https.
    QUrl url;
    // Trimmed and in lower case; none when absent or empty.
    std::optional<QString> sha256;
    // Trimmed; none when absent or empty.
    std::optional<QString> notes;
    // The lowest version that may still run.
    std::optional<AppVersion> minimum;

    bool operator==(const UpdateManifest &) const = default;

    // None unless the value is an object whose "windows" object has a version that parses
    // and an https url.
    static std::optional<UpdateManifest> fromJson(const QJsonValue &value);
    // The manifest in an answer body: already decoded JSON, or text that is decoded here
    // after one leading byte-order mark is dropped. Text that is no JSON gives none.
    static std::optional<UpdateManifest> fromBody(const QJsonValue &body);
};
