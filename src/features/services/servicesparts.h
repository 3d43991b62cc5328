#pragma once

#include "ui/icons.h"

#include <QWidget>

class BadgeChip;

// Material icons of the service catalogue beyond the shared set.
namespace ServiceIcons {
inline constexpr AppIcon dragIndicator{0xe945};
inline constexpr AppIcon newFolder{0xe2cc};
inline constexpr AppIcon image{0xe3f4};
} // namespace ServiceIcons

// "Closed now": a small grey outlined pill.
BadgeChip *makeClosedNowChip();

// The rounded, 1-wide outlined box of service rows, the hours chip and the card-image editor.
class RoundedOutline : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedOutline(int radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius;
};
