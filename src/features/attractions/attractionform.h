#pragma once

#include "ui/sectioncard.h"

class AppButton;
class AppContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The form that adds an attraction: name, category and distance side by side from 720 wide,
// then the description and "Add attraction". One add at a time; what was typed stays until
// an add succeeds.
class AttractionForm : public SectionCard
{
    Q_OBJECT
public:
    explicit AttractionForm(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *categoryField() const { return m_category; }
    QLineEdit *distanceField() const { return m_distance; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    QLabel *nameError() const { return m_nameError; }
    QLabel *descriptionError() const { return m_descriptionError; }
    AppButton *addButton() const { return m_add; }
    bool isSaving() const { return m_saving; }
    // Columns of the short fields for the width inside the card.
    static int columnsFor(int width) { return width >= 720 ? 3 : 1; }

    void addAttraction();

private:
    bool validate();
    void setSaving(bool saving);
    void clearAfterAdding();

    AppContext &m_context;
    QLineEdit *m_name;
    QLineEdit *m_category;
    QLineEdit *m_distance;
    QPlainTextEdit *m_description;
    QLabel *m_nameError;
    QLabel *m_descriptionError;
    AppButton *m_add;
    bool m_saving = false;
};
