#pragma once

#include <QFont>

// The text scale the platform asks for: its interface font against the platform's standard
// size. On Windows that follows the "Text size" setting (9 pt at 100%); elsewhere Qt reports no
// such setting consistently, so text is not scaled there.
qreal platformTextScale();
qreal textScaleOf(const QFont &platformFont, qreal standardPointSize);
