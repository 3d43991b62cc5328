#pragma once

#include "ui/lrucache.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The content bytes of a "data:" URI (RFC 2397, base64 or percent-encoded); none when the
// text is no such URI or its content does not decode.
std::optional<QByteArray> parseDataUri(const QString &text);

// Inline pictures' bytes by their data URI, the 64 most recently used, so that a list
// showing one picture many times decodes its text once. A URI that does not parse is not
// kept, and is tried again next time.
class DataUriImageCache
{
public:
    static constexpr int maxEntries = 64;

    DataUriImageCache();

    // The process-wide table the image views share.
    static DataUriImageCache &shared();

    std::optional<QByteArray> lookup(const QString &text);
    bool contains(const QString &text) const { return m_entries.contains(text); }
    int size() const { return m_entries.size(); }
    // How many texts were parsed (each miss parses once).
    int parseCount() const { return m_parseCount; }

private:
    LruCache<QByteArray> m_entries;
    int m_parseCount = 0;
};
