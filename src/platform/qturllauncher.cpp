/*
 * Checks a link's scheme before handing it to the desktop; true needs both steps to succeed.
 */
#include "platform/qturllauncher.h"

#include <QDesktopServices>

bool QtUrlLauncher::openUrl(const QUrl &url)
{
    return isAllowed(url) && QDesktopServices::openUrl(url);
}

bool QtUrlLauncher::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}
