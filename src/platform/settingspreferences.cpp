/*
 * Keeps boolean preferences in QSettings and reads them back strictly, as a real boolean or its
 * exact text.
 */
#include "platform/settingspreferences.h"

SettingsPreferences::SettingsPreferences()
    : SettingsPreferences(std::make_unique<QSettings>(QStringLiteral("Quorvane"),
                                                      QStringLiteral("Quorvane Admin")))
{
}

SettingsPreferences::SettingsPreferences(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
}

std::optional<bool> SettingsPreferences::boolValue(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text-based stores (INI files) give the value back as text.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    // A missing key, or text such as "1" or "True", counts as not set rather than as false.
    return std::nullopt;
}

void SettingsPreferences::setBool(const QString &key, bool value)
{
    m_settings->setValue(key, value);
    // Writes the change out now instead of leaving it to QSettings' delayed save.
    m_settings->sync();
}
