/*
 * Converts failures into ApiException, choosing the text a user sees. Where an answer came, its
 * status gives a default message, which a message in the body replaces, and the code and remaining
 * attempts are read from the same body. Where none came, the kind of transport error decides the
 * text and the technical description is kept apart from it. toApiException() is the entry for an
 * arbitrary caught exception and hands transport errors to the same conversion.
 */
#include "core/api/apiexception.h"

#include "core/models/json.h"

#include <cmath>

namespace {

const QString genericFailure = QStringLiteral("Something went wrong.");

// The order of keys is the order of preference. A null value counts as absent, but an empty string
// counts as present and ends the search.
std::optional<QString> firstPresent(const QJsonObject &object, std::initializer_list<QLatin1StringView> keys)
{
    for (const QLatin1StringView key : keys) {
        const QJsonValue value = object.value(key);
        if (!value.isNull() && !value.isUndefined())
            return jsonTextForm(value);
    }
    return std::nullopt;
}

QString messageForKind(TransportError::Kind kind)
{
    // There is no default label, so a compiler can warn when a new kind is not handled; the kinds
    // that break share the message after the switch.
    switch (kind) {
    case TransportError::Kind::ConnectionTimeout:
    case TransportError::Kind::SendTimeout:
    case TransportError::Kind::ReceiveTimeout:
        return QStringLiteral("The server took too long to respond. Please try again.");
    case TransportError::Kind::ConnectionError:
        return QStringLiteral("No internet connection.");
    case TransportError::Kind::Cancelled:
        return QStringLiteral("Request cancelled.");
    case TransportError::Kind::BadCertificate:
    case TransportError::Kind::BadResponse:
    case TransportError::Kind::Unknown:
        break;
    }
    return QStringLiteral("Could not reach the server.");
}

QString messageForStatus(int status)
{
    // 429 must be tested before the general rule for statuses below 500, which would otherwise
    // claim it. A 404 gives "Request failed", while 500 and 501 reach the last line.
    if (status == 429)
        return QStringLiteral("Too many attempts. Please wait a moment and try again.");
    if (status == 502 || status == 503 || status == 504)
        return QStringLiteral("The server is busy right now. Please try again in a moment.");
    if (status < 500)
        return QStringLiteral("Request failed");
    return QStringLiteral("Something went wrong on the server. Please try again.");
}

std::optional<int> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    const double truncated = std::trunc(value.toDouble());
    // Converting a double outside the range of int is undefined behaviour, so the range is checked
    // before the cast: 2.9 gives 2, -0.5 gives 0 and 3e9 gives none.
    if (truncated > std::numeric_limits<int>::max() || truncated < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(truncated);
}

} // namespace

// m_what is built from the member m_message, since the parameter has been moved from by then. That
// relies on m_message being declared before m_what. Keeping the bytes as a member also keeps the
// pointer returned by what() valid for the life of the exception.
ApiException::ApiException(QString message, std::optional<int> statusCode, std::optional<QString> code,
                           std::optional<int> attemptsRemaining)
    : m_message(std::move(message))
    , m_statusCode(statusCode)
    , m_code(std::move(code))
    , m_attemptsRemaining(attemptsRemaining)
    , m_what(m_message.toUtf8())
{
}

QJsonObject ApiException::causeMap() const
{
    return m_causeBody ? asJsonMap(*m_causeBody) : QJsonObject();
}

ApiException &ApiException::withBody(QJsonValue body)
{
    m_causeBody = std::move(body);
    return *this;
}

ApiException &ApiException::withDescription(QString description)
{
    m_causeDescription = std::move(description);
    return *this;
}

std::optional<QString> serverErrorMessage(const QJsonObject &body)
{
    const QJsonValue metaError = body.value(QLatin1String("metaError"));
    // The nested error comes first, with "error_user_msg" ahead of "message". If it holds neither,
    // the search falls through to the top-level "error" and "message".
    if (metaError.isObject()) {
        const QJsonValue inner = metaError.toObject().value(QLatin1String("error"));
        if (inner.isObject()) {
            const auto message = firstPresent(inner.toObject(),
                                              {QLatin1StringView("error_user_msg"), QLatin1StringView("message")});
            if (message)
                return message;
        }
    }
    return firstPresent(body, {QLatin1StringView("error"), QLatin1StringView("message")});
}

ApiException apiExceptionFromTransportError(const TransportError &error)
{
    const std::optional<HttpResponse> &response = error.response();
    // No response means there is no status or body to read, so statusCode() and causeBody() stay
    // empty and callers can tell this case apart.
    if (!response) {
        ApiException exception(messageForKind(error.kind()));
        exception.withDescription(error.description());
        return exception;
    }

    const QJsonValue &body = response->body;
    QString message = messageForStatus(response->statusCode);
    std::optional<QString> code;
    std::optional<int> attemptsRemaining;
    // A body that is not an object, such as an array or plain text, leaves the status message in
    // place but is still stored by withBody() below.
    if (body.isObject()) {
        const QJsonObject map = body.toObject();
        if (const auto serverMessage = serverErrorMessage(map))
            message = *serverMessage;
        const QJsonValue codeValue = map.value(QLatin1String("code"));
        if (!codeValue.isNull() && !codeValue.isUndefined())
            code = jsonTextForm(codeValue);
        // A number sent as a string, such as "2", gives none rather than 2.
        attemptsRemaining = wholeNumber(map.value(QLatin1String("attemptsRemaining")));
    }
    ApiException exception(message, response->statusCode, code, attemptsRemaining);
    exception.withBody(body);
    return exception;
}

ApiException toApiException(std::exception_ptr error)
{
    try {
        // error must hold an exception: rethrowing a null pointer is undefined behaviour.
        std::rethrow_exception(error);
    } catch (const ApiException &exception) {
        return exception;
    } catch (const TransportError &transportError) {
        return apiExceptionFromTransportError(transportError);
    } catch (const std::exception &other) {
        // ApiException derives from std::exception, so its own handler has to stand above this one
        // or its message and status would be lost. The text of what() goes to the description, and
        // the user sees the generic message.
        return ApiException(genericFailure).withDescription(QString::fromUtf8(other.what()));
    } catch (...) {
        return ApiException(genericFailure).withDescription(QStringLiteral("unknown error"));
    }
}
