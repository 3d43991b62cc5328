#pragma once

// Qt's headers come first: moc, which reads the files that include this one, cannot parse
// the standard <coroutine> header unless Qt's have set it up.
#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include "platform/serialqueue.h"

#include <optional>

class SecureStorage;

// The session's credentials: the access token and its expiry in memory only, the refresh
// token in memory and in secure storage. Memory changes at once; storage operations run
// one at a time in call order, so a sign-out's delete can never land before an earlier
// write.
class TokenStore
{
public:
    static inline const QString refreshTokenKey = QStringLiteral("tavrik.refreshToken");

    explicit TokenStore(SecureStorage &storage);

    // A failed write keeps the session in memory; it is logged, never thrown.
    QCoro::Task<> save(QString accessToken, QString refreshToken);
    // A failed delete is logged, never thrown; memory is cleared either way.
    QCoro::Task<> clear();
    // Replaces the in-memory refresh token with the stored one.
    QCoro::Task<> load();
    // None when nothing is stored or the storage fails.
    QCoro::Task<std::optional<QString>> readStoredRefreshToken();

    std::optional<QString> accessToken() const { return m_accessToken; }
    std::optional<QString> refreshToken() const { return m_refreshToken; }
    std::optional<QDateTime> accessExpiry() const { return m_accessExpiry; }
    bool hasRefreshToken() const { return m_refreshToken && !m_refreshToken->isEmpty(); }

private:
    SecureStorage &m_storage;
    SerialQueue m_storageTurn;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
    std::optional<QDateTime> m_accessExpiry;
};

// The "exp" claim of a JWT as a local date-time; none for anything unreadable. The
// signature is not checked: the expiry only tells when to refresh ahead of time.
std::optional<QDateTime> readJwtExpiry(const QString &token);
