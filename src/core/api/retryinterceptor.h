#pragma once

#include "core/api/httpclient.h"

#include <QDateTime>

class Clock;
class Random;

// Sends idempotent requests again after time-outs, lost connections and busy answers,
// waiting for the server's Retry-After or a jittered, capped exponential backoff. A retry
// goes through the whole main client again, so the current token is attached anew.
class RetryInterceptor final : public HttpInterceptor
{
public:
    static constexpr int maxRetries = 3;
    static constexpr std::chrono::milliseconds baseDelay{600};
    static constexpr std::chrono::milliseconds maxDelay{20'000};

    RetryInterceptor(HttpClient &mainClient, TimerService &timers, Random &random, const Clock &clock);

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpNext next) override;

    static bool shouldRetry(const HttpRequest &request, const TransportError &error);
    // The wait before retry number attempt + 1.
    std::chrono::milliseconds retryDelay(int attempt, const std::optional<HttpResponse> &response);

private:
    HttpClient &m_mainClient;
    TimerService &m_timers;
    Random &m_random;
    const Clock &m_clock;
};

// The answer's Retry-After as a wait from now (never negative), or none.
std::optional<std::chrono::milliseconds> parseRetryAfter(const std::optional<HttpResponse> &response,
                                                        const QDateTime &now);
// An HTTP date ("Wed, 21 Oct 2026 07:28:00 GMT") as a UTC instant, or none.
std::optional<QDateTime> parseHttpDate(const QString &text);
