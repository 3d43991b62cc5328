/*
 * Runs the sign-in, restore and sign-out sequences and publishes each outcome into the shared
 * AuthState. A sign-in saves the tokens, publishes signedIn and then loads the profile; a restore
 * reaches the same point through the stored refresh token. m_session ties the steps together:
 * starting or ending a session raises it, and a step that waited compares its own copy before it
 * publishes. Errors from the login call pass through signIn() to its caller.
 */
#include "core/session/authcontroller.h"

#include "core/api/apiexception.h"
#include "core/api/tokenrefresher.h"
#include "core/session/authrepository.h"
#include "core/session/tokenstore.h"

AuthController::AuthController(State<AuthState> &state, AuthRepository &repository, TokenStore &tokens,
                               TokenRefresher &refresher)
    : m_state(state)
    , m_repository(repository)
    , m_tokens(tokens)
    , m_refresher(refresher)
{
    connect(&m_refresher, &TokenRefresher::sessionEnded, this, &AuthController::endSession);
}

void AuthController::endSession()
{
    // The refresher cleared the tokens before it said so.
    ++m_session;
    m_state.set(AuthState{AuthStatus::signedOut, std::nullopt, std::nullopt, sessionEndedMessage});
}

QCoro::Task<> AuthController::signIn(QString email, QString password)
{
    auto login = m_repository.login(std::move(email), std::move(password));
    AuthResult result = co_await login;
    auto established = establishSession(std::move(result));
    co_await established;
}

QCoro::Task<> AuthController::establishSession(AuthResult result)
{
    // Raising the counter first outdates whatever is still waiting. If a second sign-in starts
    // during the save, this one finds a higher number and publishes nothing.
    const quint64 session = ++m_session;
    auto saved = m_tokens.save(result.token, result.refreshToken);
    co_await saved;
    if (session != m_session)
        co_return;
    // signedIn goes out before the profile is there, so observers must cope with a signed-in state
    // without one.
    m_state.set(AuthState{AuthStatus::signedIn, std::nullopt, result.user, std::nullopt});
    auto loaded = loadProfile();
    co_await loaded;
}

QCoro::Task<> AuthController::loadProfile()
{
    // Only copies the counter, since reading the profile belongs to the running session and does
    // not start a new one.
    const quint64 session = m_session;
    std::optional<Profile> profile;
    std::optional<ApiException> failure;
    try {
        auto fetched = m_repository.fetchProfile();
        profile = co_await fetched;
    } catch (const ApiException &error) {
        // The failure is kept for later because a catch handler cannot contain co_await, which
        // signing out needs. Other exception types leave the coroutine here, so below this block
        // either profile or failure is set.
        failure = error;
    }
    if (session != m_session)
        co_return;

    // Each set() replaces the whole state, so the user is carried over by hand. After a restore
    // there is none.
    const std::optional<AuthUser> user = m_state.value().user;
    if (profile) {
        m_state.set(AuthState{AuthStatus::signedIn, profile, user, std::nullopt});
        co_return;
    }
    const std::optional<int> status = failure->statusCode();
    // A 403 has two meanings, told apart by the server's text: "Hotel not created" leads to
    // needsSetup, while other wording signs the user out and shows that text.
    if (status == 403 && failure->message().toLower().contains(QLatin1String("not created"))) {
        m_state.set(AuthState{AuthStatus::needsSetup, std::nullopt, user, std::nullopt});
    } else if (status == 403) {
        auto signedOut = signOutLocally(failure->message());
        co_await signedOut;
    } else if (status == 401) {
        auto signedOut = signOutLocally(QStringLiteral("Please sign in again."));
        co_await signedOut;
    } else {
        // Other failures, including those without a status code, keep the user signed in with no
        // profile.
        m_state.set(AuthState{AuthStatus::signedIn, std::nullopt, user, std::nullopt});
    }
}

QCoro::Task<> AuthController::signOut()
{
    // The server is told first, while the refresh token it has to be sent is still in memory.
    if (m_tokens.hasRefreshToken()) {
        try {
            auto loggedOut = m_repository.logout(*m_tokens.refreshToken());
            co_await loggedOut;
        } catch (...) {
            // Signing out never depends on the server hearing of it.
        }
    }
    auto signedOut = signOutLocally();
    co_await signedOut;
}

QCoro::Task<> AuthController::signOutLocally(std::optional<QString> message)
{
    // Raised before the wait, so a profile answer that arrives while the tokens are being deleted
    // is already outdated.
    ++m_session;
    auto cleared = m_tokens.clear();
    co_await cleared;
    m_state.set(AuthState{AuthStatus::signedOut, std::nullopt, std::nullopt, std::move(message)});
}

QCoro::Task<> AuthController::restoreSession()
{
    const quint64 session = m_session;
    auto loaded = m_tokens.load();
    co_await loaded;
    // A sign-in completed during the load has published its own state, which the restore must not
    // overwrite.
    if (session != m_session)
        co_return;
    if (!m_tokens.hasRefreshToken()) {
        m_state.set(AuthState{AuthStatus::signedOut, std::nullopt, std::nullopt, std::nullopt});
        co_return;
    }

    auto refreshing = m_refresher.refresh();
    const std::optional<QString> token = co_await refreshing;
    if (session != m_session) {
        // The refresh was rejected and the session-ended callback signed out already.
        if (m_state.value().status == AuthStatus::unknown)
            m_state.set(AuthState{AuthStatus::signedOut, std::nullopt, std::nullopt, std::nullopt});
        co_return;
    }
    // No access token but a refresh token still held means the refresh failed without ending the
    // session, so the restore goes on as signed in. Only when both are gone does it sign out.
    if (!token && !m_tokens.hasRefreshToken()) {
        if (m_state.value().status == AuthStatus::unknown)
            m_state.set(AuthState{AuthStatus::signedOut, std::nullopt, std::nullopt, std::nullopt});
        co_return;
    }
    ++m_session;
    m_state.set(AuthState{AuthStatus::signedIn, std::nullopt, std::nullopt, std::nullopt});
    auto profile = loadProfile();
    co_await profile;
}

void AuthController::clearMessage()
{
    // Returns early so that observers are not bothered when there is no message to clear.
    if (!m_state.value().message)
        return;
    m_state.update([](AuthState &state) { state.message.reset(); });
}
