#pragma once

#include "core/models/services.h"

#include <QWidget>

#include <functional>

class AppButton;
class AppContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Edits an attraction's name, category, distance and description (not whether it is
// active). A failed save shows the message above the form and keeps it open.
class EditAttractionDialog : public QWidget
{
    Q_OBJECT
public:
    EditAttractionDialog(AppContext &context, const Attraction &attraction, std::function<void()> onSaved,
                         QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *categoryField() const { return m_category; }
    QLineEdit *distanceField() const { return m_distance; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    QLabel *nameError() const { return m_nameError; }
    QLabel *errorText() const { return m_error; }
    AppButton *saveButton() const { return m_save; }

    void saveAttractionEdit();

private:
    void setSaving(bool saving);

    AppContext &m_context;
    QString m_id;
    std::function<void()> m_onSaved;
    QLabel *m_error;
    QLineEdit *m_name;
    QLabel *m_nameError;
    QLineEdit *m_category;
    QLineEdit *m_distance;
    QPlainTextEdit *m_description;
    AppButton *m_save;
    bool m_saving = false;
};
