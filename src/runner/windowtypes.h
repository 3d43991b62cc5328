#pragma once

#include <cstdint>

// Handles and values shared by the window base, the engine host and their ports. The message
// numbers are the Win32 ones; the Qt port maps its events onto them.

using NativeWindow = void *;
using MessageResult = std::intptr_t;
// A plugin registrar handle as the engine hands it out.
using PluginRegistrarRef = void *;

struct Point
{
    int x = 0;
    int y = 0;
};

struct Size
{
    int width = 0;
    int height = 0;
};

// Laid out like a Win32 RECT, so a suggested rectangle can be read where lparam points.
struct Rect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

namespace Message {
inline constexpr unsigned Destroy = 0x0002;
inline constexpr unsigned Size = 0x0005;
inline constexpr unsigned Activate = 0x0006;
inline constexpr unsigned Close = 0x0010;
inline constexpr unsigned FontChange = 0x001D;
inline constexpr unsigned DpiChanged = 0x02E0;
inline constexpr unsigned DwmColorizationColorChanged = 0x0320;
} // namespace Message

struct WindowMessage
{
    unsigned id = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
};
