/*
 * Holds the tokens in memory and mirrors the refresh token to secure storage. Writers change
 * memory first and then wait for their turn at the storage, so readers see the new values without
 * waiting for the disk. The access token's expiry is worked out from the token itself by
 * readJwtExpiry(), which answers none at the first step that fails.
 */
#include "core/session/tokenstore.h"

#include "core/logcategories.h"
#include "platform/securestorage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cmath>

TokenStore::TokenStore(SecureStorage &storage)
    : m_storage(storage)
{
}

QCoro::Task<> TokenStore::save(QString accessToken, QString refreshToken)
{
    m_accessToken = accessToken;
    m_accessExpiry = readJwtExpiry(accessToken);
    m_refreshToken = refreshToken;

    // The turn is held until the coroutine ends, so the next storage operation starts only after
    // this write has finished or failed.
    const auto turn = co_await m_storageTurn.nextTurn();
    try {
        auto written = m_storage.write(refreshTokenKey, refreshToken);
        co_await written;
    } catch (const std::exception &error) {
        // No stack trace exists for a C++ exception; the error names the storage's failure.
        qCDebug(lcSession).noquote() << QStringLiteral("keystore write failed, session kept in memory only: ")
                                  + QString::fromUtf8(error.what());
    }
}

QCoro::Task<> TokenStore::clear()
{
    m_accessToken.reset();
    m_accessExpiry.reset();
    m_refreshToken.reset();

    const auto turn = co_await m_storageTurn.nextTurn();
    try {
        auto removed = m_storage.remove(refreshTokenKey);
        co_await removed;
    } catch (const std::exception &error) {
        qCDebug(lcSession).noquote() << QStringLiteral("keystore delete failed: ") + QString::fromUtf8(error.what());
    }
}

// A failed read also yields none, which then replaces whatever refresh token was in memory.
QCoro::Task<> TokenStore::load()
{
    auto stored = readStoredRefreshToken();
    m_refreshToken = co_await stored;
}

QCoro::Task<std::optional<QString>> TokenStore::readStoredRefreshToken()
{
    const auto turn = co_await m_storageTurn.nextTurn();
    try {
        auto stored = m_storage.read(refreshTokenKey);
        co_return co_await stored;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

std::optional<QDateTime> readJwtExpiry(const QString &token)
{
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;

    QByteArray payload = parts.at(1).toLatin1();
    // Four base64 characters carry three bytes; a single one left over holds just 6 bits, less
    // than a byte, so no valid text has this length.
    if (payload.size() % 4 == 1)
        return std::nullopt;
    // JWTs leave out the padding, so a payload of 22 characters gets two '=' to reach 24.
    while (payload.size() % 4 != 0)
        payload.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;

    // Stateless makes a character cut off at the end an error instead of saving it for a next
    // call. The decoding happens when text is built, so hasError() must come after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(*decoded);
    if (utf8.hasError())
        return std::nullopt;

    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue exp = document.object().value(QLatin1String("exp"));
    if (!exp.isDouble())
        return std::nullopt;

    // Beyond this many seconds the date is no longer representable as a date-time.
    constexpr double limit = 8.0e15;
    // Fractions are dropped, so 1700000000.9 becomes 1700000000. The range is checked before the
    // cast because converting a double that does not fit into qint64 is undefined.
    const double seconds = std::trunc(exp.toDouble());
    if (!std::isfinite(seconds) || std::abs(seconds) > limit)
        return std::nullopt;
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC).toLocalTime();
    if (!expiry.isValid())
        return std::nullopt;
    return expiry;
}
