#pragma once

#include "ui/icons.h"
#include "ui/sectioncard.h"

class ClampedLabel;
class IconBadge;
class QLabel;
class QHBoxLayout;

// A list row card: a leading box (40 x 40, radius 10, with an optional icon), a title and
// an optional subtitle, and trailing actions.
class InfoCard : public SectionCard
{
    Q_OBJECT
public:
    explicit InfoCard(const QString &title, const QString &subtitle = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setSubtitleColor(const QColor &color);
    void setLeadingIcon(AppIcon icon);
    // Default: the brand colour at 10%.
    void setLeadingColor(const QColor &color);
    void addAction(QWidget *action);

    QString title() const;
    QString subtitle() const;

private:
    IconBadge *m_leading;
    ClampedLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_actions;
    QHBoxLayout *m_actionsLayout;
};
