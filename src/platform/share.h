#pragma once

#include <QString>

// The system share sheet.
class ShareService
{
public:
    virtual ~ShareService() = default;

    virtual bool isSupported() const = 0;
    // False when the text could not be handed to the share sheet.
    virtual bool shareText(const QString &text) = 0;
};
