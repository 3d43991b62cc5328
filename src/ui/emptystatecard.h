#pragma once

#include "ui/icons.h"
#include "ui/sectioncard.h"

class QLabel;

// An empty list as a card: a rounded-square icon tile, a title, an optional message and an
// optional action, centred with room around them.
class EmptyStateCard : public SectionCard
{
    Q_OBJECT
public:
    EmptyStateCard(AppIcon icon, const QString &title, const QString &message = {}, QWidget *parent = nullptr);

    void setAction(QWidget *action);

private:
    QWidget *m_actionSlot;
};
