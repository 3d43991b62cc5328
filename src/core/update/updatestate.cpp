/*
 * Turns one UpdateState value into the answers an update screen needs: the phase's text, whether
 * an update is required, offered or under way, and the button's label. The functions keep nothing
 * between calls.
 */
#include "core/update/updatestate.h"

#include <cmath>

QString updatePhaseText(UpdatePhase phase)
{
    switch (phase) {
    case UpdatePhase::idle:
        return QStringLiteral("UpdatePhase.idle");
    case UpdatePhase::downloading:
        return QStringLiteral("UpdatePhase.downloading");
    case UpdatePhase::installing:
        return QStringLiteral("UpdatePhase.installing");
    case UpdatePhase::failed:
        break;
    }
    return QStringLiteral("UpdatePhase.failed");
}

bool isUpdateRequired(const UpdateState &state)
{
    // The optionals are tested before they are read; an unknown version or a missing minimum gives
    // false. A version equal to the minimum passes.
    return state.manifest && state.manifest->minimum && state.current && *state.current < *state.manifest->minimum;
}

bool isUpdateOffered(const UpdateState &state)
{
    return state.manifest && !isUpdateRequired(state) && !state.dismissed;
}

bool isUpdateBusy(const UpdateState &state)
{
    return state.phase == UpdatePhase::downloading || state.phase == UpdatePhase::installing;
}

QString updateActionLabel(const UpdateState &state, const QString &idleLabel)
{
    switch (state.phase) {
    case UpdatePhase::idle:
        return idleLabel;
    case UpdatePhase::downloading:
        if (!state.progress)
            return QStringLiteral("Downloading…");
        // lround gives the nearest whole percent: 0.426 shows 43%, and 0.996 already shows 100%.
        return QStringLiteral("Downloading %1%").arg(std::lround(*state.progress * 100));
    case UpdatePhase::installing:
        return QStringLiteral("Installing…");
    case UpdatePhase::failed:
        break;
    }
    return QStringLiteral("Try again");
}
