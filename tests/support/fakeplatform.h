#pragma once

#include "platform/audioplayer.h"
#include "platform/connectivity.h"
#include "platform/preferences.h"
#include "platform/urllauncher.h"

#include <QHash>
#include <QStringList>

class FakePreferences final : public Preferences
{
public:
    std::optional<bool> boolValue(const QString &key) const override
    {
        const auto found = m_values.constFind(key);
        // A key that was never set gives nullopt, which stays distinct from a stored false.
        return found == m_values.constEnd() ? std::nullopt : std::optional<bool>(*found);
    }
    void setBool(const QString &key, bool value) override { m_values.insert(key, value); }

private:
    QHash<QString, bool> m_values;
};

// Records what was played; "stop" and the asset paths in call order.
class FakeAudioPlayer final : public AudioPlayer
{
public:
    void play(const QString &assetPath) override { calls << assetPath; }
    void stop() override { calls << QStringLiteral("stop"); }

    // After "a", "stop", "b" this gives 3 - 1 = 2.
    int playCount() const { return int(calls.size() - calls.count(QStringLiteral("stop"))); }

    QStringList calls;
};

class FakeConnectivity final : public Connectivity
{
    Q_OBJECT
public:
    bool isOnline() override { return m_online; }
    void setOnline(bool online)
    {
        // Repeating the current state emits nothing, so listeners hear only real transitions.
        if (online == m_online)
            return;
        // Stored before the signal, so a slot that calls isOnline() sees the new state.
        m_online = online;
        Q_EMIT onlineChanged(online);
    }

private:
    bool m_online = true;
};

// Records the links it is asked to open and opens none.
class RecordingUrlLauncher final : public UrlLauncher
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};
