/*
 * Passes a message carried by a session change on to the toast callback.
 */
#include "app/sessionmessages.h"

SessionMessages::SessionMessages(const State<AuthState> &session, ShowToast showToast,
                                 std::function<void()> clearMessage, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_showToast(std::move(showToast))
    , m_clearMessage(std::move(clearMessage))
{
    connect(&m_session, &StateNotifier::changed, this, &SessionMessages::showPending);
}

void SessionMessages::showPending()
{
    // A copy, so the text does not depend on the session value that the clearing replaces.
    const std::optional<QString> message = m_session.value().message;
    if (!message)
        return;
    m_showToast(*message);
    m_clearMessage();
}
