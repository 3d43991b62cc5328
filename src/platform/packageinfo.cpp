/*
 * Splits the compiled version at its first plus sign: version before, build number after.
 */
#include "platform/packageinfo.h"

PackageInfo compiledPackageInfo()
{
    const QString version = QStringLiteral(QUORVANE_VERSION);
    return {QStringLiteral("Quorvane Admin"), version.section(u'+', 0, 0), version.section(u'+', 1)};
}
