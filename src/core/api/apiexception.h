#pragma once

#include "core/api/httptypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <exception>
#include <optional>

// The one failure of backend work that reaches pages; message is the text shown.
class ApiException : public std::exception
{
public:
    explicit ApiException(QString message,
                          std::optional<int> statusCode = std::nullopt,
                          std::optional<QString> code = std::nullopt,
                          std::optional<int> attemptsRemaining = std::nullopt);

    QString message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    std::optional<QString> code() const { return m_code; }
    std::optional<int> attemptsRemaining() const { return m_attemptsRemaining; }

    // The decoded answer body when an answer came, whatever its shape.
    const std::optional<QJsonValue> &causeBody() const { return m_causeBody; }
    // When no answer came: a description of the underlying error.
    QString causeDescription() const { return m_causeDescription; }
    // The body as a map (empty when there is no body or it is not one), for callers
    // that read keys the message rules do not use.
    QJsonObject causeMap() const;

    ApiException &withBody(QJsonValue body);
    ApiException &withDescription(QString description);

    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    std::optional<QString> m_code;
    std::optional<int> m_attemptsRemaining;
    std::optional<QJsonValue> m_causeBody;
    QString m_causeDescription;
    QByteArray m_what;
};

ApiException apiExceptionFromTransportError(const TransportError &error);
// Any caught failure as an ApiException; never throws.
ApiException toApiException(std::exception_ptr error);
// The message an error body carries, or none.
std::optional<QString> serverErrorMessage(const QJsonObject &body);
