#pragma once

#include <QUrl>

// Opens links outside the console: web pages in the browser, "tel:" and "mailto:" links.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    // False when the link was refused or nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;
};
