#pragma once

#include "platform/preferences.h"

#include <QSettings>

#include <memory>

// The preferences store in QSettings (the platform's native per-user store by default).
class SettingsPreferences final : public Preferences
{
public:
    SettingsPreferences();
    explicit SettingsPreferences(std::unique_ptr<QSettings> settings);

    std::optional<bool> boolValue(const QString &key) const override;
    void setBool(const QString &key, bool value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};
