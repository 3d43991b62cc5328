#pragma once

#include "core/models/services.h"

#include <QList>
#include <QString>

#include <optional>

// The picture of a main service's card on the guest home screen: the first image its
// services carry, else a built-in stock photo chosen from the key.

// The first non-empty image of services, in card order.
std::optional<QString> explicitCardImage(const QList<ServiceType> &services);
// The stock photo of a standard key, or of the first keyword rule the key matches (letter
// case counts); the empty text when none applies.
QString defaultServiceCardImage(const QString &key);
// explicitCardImage, else defaultServiceCardImage of key.
QString serviceCardImageUrl(const QString &key, const QList<ServiceType> &services);
// The stock-photo service's address of a photo, cropped for the card.
QString stockPhotoUrl(const QString &photoId);
// Whether text is a whole web address: http:// or https:// (letter case counts) and no blank after.
bool isCardImageAddress(const QString &text);
