#pragma once

#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "support/fakeplatform.h"
#include "support/fakesecurestorage.h"
#include "support/standinbackend.h"
#include "support/taskprobe.h"

#include <QTest>

#include <memory>

// An app context over fakes of the platform, signed in as the stand-in backend's owner.
struct SignedInContext
{
    explicit SignedInContext(const StandInBackend &backend)
    {
        context.overrideWith(secureStorageProvider, storage);
        context.overrideWith(preferencesProvider, preferences);
        context.overrideWith(audioPlayerProvider, bell);
        context.overrideWith(connectivityProvider, connectivity);
        context.overrideWith(appLifecycleProvider, lifecycle);
        const QString origin = backend.origin().toString();
        context.override(backendOriginProvider, [origin](AppContext &) { return std::make_shared<QString>(origin); });
    }

    // Signs in and waits for the answer; false when it failed or took too long.
    bool signIn()
    {
        VoidTaskProbe signingIn(context.read(authProvider).signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()));
        return QTest::qWaitFor([&] { return signingIn.isDone(); }, 10000) && !signingIn.failed();
    }

    FakeSecureStorage storage;
    FakePreferences preferences;
    FakeAudioPlayer bell;
    FakeConnectivity connectivity;
    AppLifecycle lifecycle;
    AppContext context;
};
