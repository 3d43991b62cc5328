#pragma once

#include <QCoroTask>

#include <functional>

class QWidget;

// Builds the app's root view inside the host view.
using RootBuilder = std::function<QWidget *(QWidget *hostView)>;

inline constexpr int ImageCacheMaxBytes = 125'829'120;

// The start-up body of the application library: error hooks, image cache limit, window
// set-up through the platform plugins registered for hostView, then the root view.
// Run it in the guarded zone (runGuarded).
QCoro::Task<> startApplication(QWidget *hostView, RootBuilder buildRoot);

// Caps the toolkit's pixmap cache. The cap of 300 images belongs to the app's own remote
// image cache, which counts its entries; QPixmapCache can only limit bytes.
void limitImageCache();
