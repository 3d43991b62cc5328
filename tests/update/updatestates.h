/*
 * Turns plain field values into an UpdateState, passing the offer through
 * UpdateManifest::fromJson() so that the tests' manifests obey the parser's own rules.
 */
#pragma once

#include "core/update/updatestate.h"

#include <QJsonObject>

// Update states for the tests of the banner and the gate: the running version 1.4.0 and an
// offered manifest built from the given fields.
struct UpdateStateBuilder
{
    QString current = QStringLiteral("1.4.0");
    QString offered = QStringLiteral("1.5.0");
    QString minimum;
    QString notes;
    bool dismissed = false;
    UpdatePhase phase = UpdatePhase::idle;
    std::optional<double> progress;
    QString error;

    UpdateState build() const
    {
        UpdateState state;
        state.current = AppVersion::parse(current);
        // An empty offered version skips this block and leaves state.manifest as UpdateState
        // initialises it. A version the parser refuses goes through fromJson() and comes back
        // without a manifest.
        if (!offered.isEmpty()) {
            QJsonObject windows{{QStringLiteral("version"), offered},
                                {QStringLiteral("url"), QStringLiteral("https://updates.test/setup.exe")}};
            // Empty strings stand for "not given", so the key is left out altogether.
            if (!minimum.isEmpty())
                windows.insert(QStringLiteral("minimum"), minimum);
            if (!notes.isEmpty())
                windows.insert(QStringLiteral("notes"), notes);
            state.manifest = UpdateManifest::fromJson(QJsonObject{{QStringLiteral("windows"), windows}});
        }
        state.dismissed = dismissed;
        state.phase = phase;
        state.progress = progress;
        if (!error.isEmpty())
            state.error = error;
        return state;
    }
};
