#pragma once

#include "core/session/authstate.h"

#include <QCoroTask>
#include <QString>

class ApiClient;

// The backend's auth endpoints. Addresses and codes are sent trimmed; passwords and tokens
// exactly as given. Failures are ApiExceptions.
class AuthRepository
{
public:
    explicit AuthRepository(ApiClient &api);

    QCoro::Task<AuthResult> login(QString email, QString password);
    QCoro::Task<> requestSignupCode(QString email);
    QCoro::Task<> resendSignupCode(QString email);
    // The verify token, empty when the answer has none.
    QCoro::Task<QString> verifySignupCode(QString email, QString code);
    QCoro::Task<AuthResult> signup(QString name, QString password, QString verifyToken);
    QCoro::Task<> requestPasswordResetCode(QString email);
    // The reset token, empty when the answer has none.
    QCoro::Task<QString> verifyPasswordResetCode(QString email, QString code);
    QCoro::Task<> resetPassword(QString newPassword, QString resetToken);
    QCoro::Task<> logout(QString refreshToken);
    QCoro::Task<Profile> fetchProfile();
    QCoro::Task<AuthResult> changePassword(QString newPassword);

private:
    QCoro::Task<QJsonObject> postWithoutAuth(QString path, QJsonObject body);

    ApiClient &m_api;
};
