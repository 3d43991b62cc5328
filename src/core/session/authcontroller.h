#pragma once

#include "core/session/authstate.h"
#include "core/state.h"

#include <QCoroTask>
#include <QObject>

class AuthRepository;
class TokenRefresher;
class TokenStore;

// Decides who is signed in and what they may do, and publishes it as AuthState. Its steps
// are asynchronous and not serialised: an outcome that arrives after the session changed
// (a /me answer after a sign-out) is dropped rather than published. A refresh the server
// rejects ends the session here, with the one-shot message.
class AuthController : public QObject
{
    Q_OBJECT
public:
    static inline const QString sessionEndedMessage = QStringLiteral("Your session has ended. Please sign in again.");

    AuthController(State<AuthState> &state, AuthRepository &repository, TokenStore &tokens,
                   TokenRefresher &refresher);

    const AuthState &state() const { return m_state.value(); }

    QCoro::Task<> signIn(QString email, QString password);
    QCoro::Task<> establishSession(AuthResult result);
    QCoro::Task<> loadProfile();
    QCoro::Task<> signOut();
    QCoro::Task<> signOutLocally(std::optional<QString> message = std::nullopt);
    // The start-up decision, once, after the first frame.
    QCoro::Task<> restoreSession();
    void clearMessage();

private:
    void endSession();

    State<AuthState> &m_state;
    AuthRepository &m_repository;
    TokenStore &m_tokens;
    TokenRefresher &m_refresher;
    // Moves on whenever a session begins or ends.
    quint64 m_session = 0;
};
