#pragma once

#include "ui/icons.h"

#include <QWidget>

class EmptyState;

// The page of sections that are not built yet.
class ComingSoonPage final : public QWidget
{
    Q_OBJECT

public:
    // "rocket_launch" of the Material icon set.
    static constexpr AppIcon rocketLaunchIcon{0xeb9b};

    explicit ComingSoonPage(QWidget *parent = nullptr);

private:
    EmptyState *m_state;
};
