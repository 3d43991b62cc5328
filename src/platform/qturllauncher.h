#pragma once

#include "platform/urllauncher.h"

// Opens links with the desktop's handlers. Only web, "mailto:" and "tel:" links are opened:
// a link from outside data never reaches a local file or program.
class QtUrlLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override;

    static bool isAllowed(const QUrl &url);
};
