/*
 * Builds cache keys and decides which cached queries are read again, dropped or left alone. Both
 * invalidations go through invalidateWhere, which refetches watched entries and detaches and
 * erases the others. followSession ties the cache to a session: a status without a hotel clears
 * it, and isReadable checks the same session when a query is asked for.
 */
#include "core/query/querycache.h"

#include <QUrl>

QString queryKey(const QString &path, const QMap<QString, QString> &parameters)
{
    QStringList pairs;
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it) {
        // Encoding keeps separators inside values apart from real ones: a = "x&y" gives
        // "?a=x%26y".
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + u'='
                     + QString::fromLatin1(QUrl::toPercentEncoding(it.value())));
    }
    return pairs.isEmpty() ? path : path + u'?' + pairs.join(u'&');
}

bool queryKeyHasPrefix(const QString &key, const QString &prefix)
{
    if (!key.startsWith(prefix))
        return false;
    // An empty prefix matches every key; returning here also keeps back() and at() below within
    // bounds.
    if (key.size() == prefix.size() || prefix.isEmpty())
        return true;
    static const QString separators = QStringLiteral("/?&");
    // For "/category", the next character in "/category-x" is "-", so it fails. A prefix such as
    // "/category/" already ends a part and needs no further check.
    return separators.contains(prefix.back()) || separators.contains(key.at(prefix.size()));
}

void QueryCache::invalidate(const QString &prefix)
{
    invalidateWhere([&prefix](const QString &key) { return queryKeyHasPrefix(key, prefix); });
}

void QueryCache::invalidateKey(const QString &key)
{
    invalidateWhere([&key](const QString &candidate) { return candidate == key; });
}

void QueryCache::invalidateWhere(const std::function<bool(const QString &key)> &matches)
{
    QList<std::shared_ptr<QueryBase>> toRead;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!matches(it.key())) {
            ++it;
        } else if ((*it)->isWatched()) {
            // The shared pointer keeps the query alive even if an earlier refetch leads to the
            // cache being cleared.
            toRead.append(*it);
            ++it;
        } else {
            (*it)->detach();
            it = m_entries.erase(it);
        }
    }
    // After the loop: a read that finishes at once may reach code that touches the cache.
    for (const auto &query : toRead)
        query->refetch();
}

void QueryCache::forget(const QString &key)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end() || (*found)->isWatched())
        return;
    (*found)->detach();
    m_entries.erase(found);
}

void QueryCache::clear()
{
    const auto entries = std::exchange(m_entries, {});
    for (const auto &query : entries)
        query->detach();
}

namespace {

// Signed out, or signed in to an account whose hotel is gone or not set up yet: nothing cached
// belongs to it.
bool hasNoHotel(AuthStatus status)
{
    return status == AuthStatus::signedOut || status == AuthStatus::needsSetup;
}

} // namespace

bool QueryCache::isReadable() const
{
    return !m_session || !hasNoHotel(m_session->value().status);
}

void QueryCache::followSession(const State<AuthState> &session)
{
    // Set before subscribing, so isReadable already sees this session when the callback runs.
    m_session = &session;
    session.select(this, &AuthState::status, [this](AuthStatus status) {
        if (hasNoHotel(status))
            clear();
    });
}
