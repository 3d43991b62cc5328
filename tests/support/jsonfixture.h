#pragma once

#include <QJsonDocument>
#include <QJsonObject>

// A fixture written as JSON text, so that integers and reals decode as the backend's would.
inline QJsonObject jsonObject(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}
