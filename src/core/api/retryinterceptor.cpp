/*
 * Repeats failed reads: a request runs down the chain, and a suitable failure is followed by a
 * wait and a new send through the main client. That send is expected to meet this layer again, so
 * the attempt count travels in the request's shared flags and the nested passes continue one
 * count. The wait comes from the server's Retry-After, given as seconds or as a date, or else from
 * a random backoff.
 */
#include "core/api/retryinterceptor.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/timerservice.h"

#include <QRegularExpression>

namespace {

using Kind = TransportError::Kind;

bool isRetriedStatus(int status)
{
    switch (status) {
    case 408:
    case 429:
    case 500:
    case 502:
    case 503:
    case 504:
        return true;
    default:
        return false;
    }
}

// Whole seconds; a value too large for any clock counts as the largest.
std::chrono::milliseconds secondsToWait(const QString &digits)
{
    bool ok = false;
    const qint64 seconds = digits.toLongLong(&ok);
    // Tested before ok, so that a negative number too long for 64 bits still means no wait instead
    // of the longest one.
    if (digits.startsWith(u'-'))
        return std::chrono::milliseconds(0);
    // The largest number of seconds that still fits 64 bits once turned into milliseconds.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 1000;
    if (!ok || seconds > largest)
        return std::chrono::milliseconds(largest * 1000);
    return std::chrono::seconds(seconds);
}

} // namespace

RetryInterceptor::RetryInterceptor(HttpClient &mainClient, TimerService &timers, Random &random, const Clock &clock)
    : m_mainClient(mainClient)
    , m_timers(timers)
    , m_random(random)
    , m_clock(clock)
{
}

QCoro::Task<HttpResponse> RetryInterceptor::intercept(HttpRequest request, HttpNext next)
{
    // A catch block cannot contain co_await, so the failure is carried out of it: the pointer to
    // rethrow the original exception, the copy to inspect.
    std::exception_ptr failure;
    std::optional<TransportError> error;
    try {
        auto sent = next(request);
        co_return co_await sent;
    } catch (const TransportError &caught) {
        failure = std::current_exception();
        error = caught;
    }

    const int attempt = request.flags.value(QLatin1String(RequestFlag::retryAttempt)).toInt();
    // A missing flag reads as 0, so attempts 0, 1 and 2 may be followed by a retry and a request
    // is sent at most four times by this count.
    if (attempt >= maxRetries || !shouldRetry(request, *error))
        std::rethrow_exception(failure);

    co_await m_timers.sleep(retryDelay(attempt, error->response()));
    // Must be set before the send, whose pass through this interceptor reads it. That pass decides
    // about further retries; its failure goes straight through this one.
    request.flags.insert(QLatin1String(RequestFlag::retryAttempt), attempt + 1);
    auto retry = m_mainClient.send(request);
    co_return co_await retry;
}

// Only GET and HEAD are repeated, since sending another method twice could carry out its action
// twice.
bool RetryInterceptor::shouldRetry(const HttpRequest &request, const TransportError &error)
{
    if (request.flag(RequestFlag::noRetry))
        return false;
    const QByteArray method = request.method.toUpper();
    if (method != "GET" && method != "HEAD")
        return false;
    switch (error.kind()) {
    case Kind::ConnectionTimeout:
    case Kind::ReceiveTimeout:
    case Kind::ConnectionError:
        return true;
    case Kind::BadResponse:
        return error.response() && isRetriedStatus(error.response()->statusCode);
    case Kind::SendTimeout:
    case Kind::BadCertificate:
    case Kind::Cancelled:
    case Kind::Unknown:
        break;
    }
    return false;
}

std::chrono::milliseconds RetryInterceptor::retryDelay(int attempt, const std::optional<HttpResponse> &response)
{
    // The server's wait is cut to 20 s. It gets no minimum, so "Retry-After: 0" retries at once.
    if (const auto serverWait = parseRetryAfter(response, m_clock.now()))
        return std::min(*serverWait, std::chrono::milliseconds(maxDelay));

    // The window doubles per attempt, 600, 1200, then 2400 ms, and is capped at 20 s; the random
    // draw from it gets 100 ms on top. Limiting the shift to 16 keeps it from overflowing for
    // large attempts.
    const qint64 window = std::clamp<qint64>(baseDelay.count() << std::min(attempt, 16), 1, maxDelay.count());
    return std::chrono::milliseconds(m_random.nextInt(int(window)) + 100);
}

// Repeated headers are ambiguous and count as none, as does an unreadable value; retryDelay then
// falls back to its backoff.
std::optional<std::chrono::milliseconds> parseRetryAfter(const std::optional<HttpResponse> &response,
                                                        const QDateTime &now)
{
    if (!response || response->headerCount("retry-after") != 1)
        return std::nullopt;
    const QString value = QString::fromLatin1(response->header("retry-after")).trimmed();
    if (value.isEmpty())
        return std::nullopt;

    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (integer.match(value).hasMatch())
        return secondsToWait(value);

    const auto instant = parseHttpDate(value);
    if (!instant)
        return std::nullopt;
    // A date already past gives 0.
    return std::chrono::milliseconds(std::max<qint64>(now.msecsTo(*instant), 0));
}

// The example in the header splits into Wed, 21, Oct, 2026, 07, 28, 00 and GMT. Weekday and zone
// are not examined, and the result is taken as UTC whatever the zone says.
std::optional<QDateTime> parseHttpDate(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ \\t:,]+"));
    const QStringList parts = text.trimmed().split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 7)
        return std::nullopt;

    static const QStringList months = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec"),
    };
    // An unknown name has index -1 and so becomes month 0. The match is case-sensitive and
    // independent of the locale.
    const int month = int(months.indexOf(parts.at(2))) + 1;
    if (month == 0)
        return std::nullopt;

    int numbers[5] = {};
    // Day, year, hour, minute and second, passing over the weekday at 0 and the month at 2.
    const int positions[5] = {1, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = parts.at(positions[i]).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QDate date(numbers[1], month, numbers[0]);
    const QTime time(numbers[2], numbers[3], numbers[4]);
    // Numbers that parse may still name no real moment, such as 31 Feb or 24:00:00.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}
