#pragma once

#include "ui/icons.h"

#include <QWidget>

#include <optional>

class BadgeChip;

// A block title: a brand-coloured icon, the title and, when given, a count badge.
class SectionTitle : public QWidget
{
    Q_OBJECT
public:
    SectionTitle(AppIcon icon, const QString &title, std::optional<QString> count = std::nullopt,
                 QWidget *parent = nullptr);

    void setCount(std::optional<QString> count);
    BadgeChip *countBadge() const { return m_badge; }

private:
    BadgeChip *m_badge;
};
