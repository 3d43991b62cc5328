#pragma once

#include "core/models/services.h"
#include "ui/sectioncard.h"

class AppContext;
class ClampedLabel;
class IconActionButton;
class QLabel;
class AppSwitch;

// One attraction: its name, category and distance, description, and the active switch,
// "Edit" and "Delete". The switch shows the listed value until the list is read again.
class AttractionCard : public SectionCard
{
    Q_OBJECT
public:
    AttractionCard(AppContext &context, const Attraction &attraction, QWidget *parent = nullptr);

    const Attraction &attraction() const { return m_attraction; }
    ClampedLabel *nameLabel() const { return m_name; }
    // Null when there is neither a category nor a distance.
    QLabel *metaLabel() const { return m_meta; }
    // Null when there is no description.
    QLabel *descriptionLabel() const { return m_description; }
    AppSwitch *activeSwitch() const { return m_switch; }
    IconActionButton *editButton() const { return m_edit; }
    IconActionButton *deleteButton() const { return m_delete; }

    // category and distanceText, those present, joined with " · ".
    static QString metaLine(const Attraction &attraction);

    void setAttractionActive(bool value);
    void openAttractionEditor();
    void deleteAttractionWithConfirm();

private:
    AppContext &m_context;
    Attraction m_attraction;
    ClampedLabel *m_name;
    QLabel *m_meta = nullptr;
    QLabel *m_description = nullptr;
    AppSwitch *m_switch;
    IconActionButton *m_edit;
    IconActionButton *m_delete;
};
