#pragma once

#include "core/update/appversion.h"
#include "core/update/updatemanifest.h"

#include <QString>

#include <optional>

enum class UpdatePhase { idle, downloading, installing, failed };

// "UpdatePhase." followed by the name.
QString updatePhaseText(UpdatePhase phase);

// What the updater knows and is doing; published whole on every change.
struct UpdateState
{
    // The running program's version.
    std::optional<AppVersion> current;
    // The last manifest that listed a version above current.
    std::optional<UpdateManifest> manifest;
    // The user chose "Later" for this manifest.
    bool dismissed = false;
    UpdatePhase phase = UpdatePhase::idle;
    // Download progress from 0 to 1; none while unknown.
    std::optional<double> progress;
    // The message of the last failed install.
    std::optional<QString> error;

    bool operator==(const UpdateState &) const = default;
};

// The running version is known and below the manifest's minimum: the app may not be used.
bool isUpdateRequired(const UpdateState &state);
// A newer version is held, not required and not put off with "Later".
bool isUpdateOffered(const UpdateState &state);
// Downloading or installing: the update buttons wait.
bool isUpdateBusy(const UpdateState &state);
// The label of the button that starts the install, by phase; idleLabel in the idle phase.
QString updateActionLabel(const UpdateState &state, const QString &idleLabel);
