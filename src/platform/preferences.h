#pragma once

#include <QString>

#include <optional>

// The device's preferences store: booleans by key.
class Preferences
{
public:
    virtual ~Preferences() = default;

    virtual std::optional<bool> boolValue(const QString &key) const = 0;
    virtual void setBool(const QString &key, bool value) = 0;
};
