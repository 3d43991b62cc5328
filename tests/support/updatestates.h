/*
 * Builds UpdateState values for tests from a few plain fields, and lets QTest print an UpdatePhase
 * as text when a comparison fails. The chained methods go through with(), which changes one field
 * in a copy, so a shared starting builder stays as it was. build() then turns the fields into a
 * state, passing the offer through the manifest's JSON parser.
 */
#pragma once

#include "core/update/updatestate.h"

#include <QJsonObject>
#include <QTest>

namespace QTest {
// QTest releases the returned text with delete[], which is why it is a qstrdup copy.
template <>
inline char *toString(const UpdatePhase &phase)
{
    return qstrdup(qPrintable(updatePhaseText(phase)));
}
} // namespace QTest

// Update states for the tests of the updater, the banner and the gate: the running version 1.4.0 and an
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

    UpdateStateBuilder running(const QString &version) const { return with(&UpdateStateBuilder::current, version); }
    UpdateStateBuilder offering(const QString &version) const { return with(&UpdateStateBuilder::offered, version); }
    UpdateStateBuilder minimumAt(const QString &version) const { return with(&UpdateStateBuilder::minimum, version); }
    UpdateStateBuilder withNotes(const QString &text) const { return with(&UpdateStateBuilder::notes, text); }
    UpdateStateBuilder putOff() const { return with(&UpdateStateBuilder::dismissed, true); }
    UpdateStateBuilder inPhase(UpdatePhase value) const { return with(&UpdateStateBuilder::phase, value); }
    UpdateStateBuilder atProgress(double value) const { return with(&UpdateStateBuilder::progress, std::optional<double>(value)); }
    UpdateStateBuilder failingWith(const QString &text) const { return with(&UpdateStateBuilder::error, text); }

    // T is deduced from both arguments and must come out the same, so atProgress() wraps its
    // number in an optional first.
    template <typename T>
    UpdateStateBuilder with(T UpdateStateBuilder::*member, T value) const
    {
        UpdateStateBuilder copy = *this;
        copy.*member = std::move(value);
        return copy;
    }

    UpdateState build() const
    {
        UpdateState state;
        state.current = AppVersion::parse(current);
        // With no offered version the state gets no manifest, and minimum and notes have no
        // effect.
        if (!offered.isEmpty()) {
            QJsonObject windows{{QStringLiteral("version"), offered},
                                {QStringLiteral("url"), QStringLiteral("https://updates.test/setup.exe")}};
            // Empty fields are left out of the JSON, so the parser sees a missing key and not an
            // empty string.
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
