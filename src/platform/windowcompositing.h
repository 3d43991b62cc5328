#pragma once

// Whether the windowing system composes translucent windows over what lies behind them.
// Where it does not (an X11 desktop without a compositing manager, a bare frame buffer, the
// offscreen platform), the transparent parts of a translucent window show black.
bool translucentWindowsCompose();
