#pragma once

#include <QString>

#include <optional>

// Whether the console is locked behind the device's own authentication.
struct AppLockState
{
    // The lock screen is due; it shows only while a user is signed in.
    bool locked = false;
    // False once the device has proved to have no usable authentication; never true again
    // during the process.
    bool available = true;
    // A device authentication is running.
    bool busy = false;
    // Shown under the lock screen's text.
    std::optional<QString> error;

    bool operator==(const AppLockState &) const = default;
};
