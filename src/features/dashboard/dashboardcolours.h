#pragma once

#include <QColor>

// The dashboard's green for what is going well: new orders, active counts, total scans.
inline const QColor dashboardGreen{0x18, 0x8B, 0x42};
