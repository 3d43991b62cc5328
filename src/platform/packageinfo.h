#pragma once

#include <QString>

// What the running program says about itself.
struct PackageInfo
{
    QString appName;
    // "1.2.1" of "1.2.1+4".
    QString version;
    // "4" of "1.2.1+4"; empty when there is none.
    QString buildNumber;

    bool operator==(const PackageInfo &) const = default;
};

// The name and the version compiled into the program.
PackageInfo compiledPackageInfo();
