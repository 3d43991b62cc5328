#pragma once

#include "core/appcontext.h"
#include "core/query/query.h"
#include "core/session/authstate.h"
#include "core/state.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

// The key of a read: the path, then "?" and the parameters sorted by name, each name and value
// percent-encoded, joined with "&" (no "?" without parameters).
QString queryKey(const QString &path, const QMap<QString, QString> &parameters = {});

// Whether key falls under prefix by whole parts: "/category" covers "/category",
// "/category?outlet=a" and "/category/12", but not "/category-x".
bool queryKeyHasPrefix(const QString &key, const QString &prefix);

// The lists pages show, cached by key. A read asked for while the same key is loading shares
// that read; after a change a page invalidates the keys it touched and they are read again.
class QueryCache : public QObject
{
public:
    // The cached query of key, created and started on first use with fetch. Asked for while
    // the followed session has no hotel to read (signed out, or its hotel not set up), it is a
    // query of its own that is neither cached nor read: a page on its way out must not leave
    // its failed reads to the next session.
    template <typename T>
    std::shared_ptr<Query<T>> query(const QString &key, typename Query<T>::Fetch fetch)
    {
        if (!isReadable())
            return std::make_shared<Query<T>>(key, std::move(fetch));
        if (const auto found = m_entries.constFind(key); found != m_entries.constEnd()) {
            auto typed = std::dynamic_pointer_cast<Query<T>>(*found);
            if (!typed)
                throw std::logic_error("query key used with another type: " + key.toStdString());
            return typed;
        }
        auto created = std::make_shared<Query<T>>(key, std::move(fetch));
        m_entries.insert(key, created);
        created->refetch();
        return created;
    }

    bool contains(const QString &key) const { return m_entries.contains(key); }

    // Every query whose key falls under prefix: a watched one is read again at once, the
    // others leave the cache and are read anew when next asked for.
    void invalidate(const QString &prefix);
    // The same for the one query of exactly key, whatever keys begin with it.
    void invalidateKey(const QString &key);
    // Drops the query of exactly key unless a page watches it: a read nobody needs any more.
    void forget(const QString &key);
    // Drops every query and ignores the answers still on their way.
    void clear();
    // Clears the cache whenever the session is signed out or left without a hotel (deleted, a
    // new one still to be set up), and caches nothing while it stays so, for as long as both live.
    void followSession(const State<AuthState> &session);

private:
    void invalidateWhere(const std::function<bool(const QString &key)> &matches);
    bool isReadable() const;

    QHash<QString, std::shared_ptr<QueryBase>> m_entries;
    // Read as it stands, not as last heard: whoever hears of a change first (the router
    // building the next page) may ask for a query before this cache hears of it.
    QPointer<const State<AuthState>> m_session;
};

inline constexpr Provider<QueryCache> queryCacheProvider{
    "queryCache", [](AppContext &) { return std::make_shared<QueryCache>(); }};
