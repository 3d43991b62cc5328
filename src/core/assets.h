#pragma once

#include <QString>

// The full path of a file in the assets folder, e.g. assetPath("brand/logo-color.png").
// The assets folder sits in the data folder beside the program (data/assets); the
// environment variable QUORVANE_DATA_DIR names another data folder (tests use the build's).
QString assetPath(const QString &relativePath);
