#pragma once

#include "features/services/servicesparts.h"

class AppButton;
class QLabel;
class QLineEdit;
class RemoteImage;

// The card-image field of a main service: a preview, "Guest card image URL" and "Save". What
// the user types stays until it is saved; until then a new list does not overwrite it.
class ServiceCardImageEditor : public RoundedOutline
{
    Q_OBJECT
public:
    explicit ServiceCardImageEditor(QWidget *parent = nullptr);

    // The card's image as the list now gives it; taken into the field unless edited.
    // builtInHint marks an address that is the built-in default.
    void setCurrentImage(const QString &address, bool builtInHint);
    QString text() const;
    bool isEdited() const { return m_edited; }
    // The typed text was stored: the next list decides the field again.
    void markSaved() { m_edited = false; }
    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }

    QLineEdit *field() const { return m_field; }
    QLabel *builtInHintLabel() const { return m_hint; }
    RemoteImage *preview() const { return m_preview; }
    AppButton *saveButton() const { return m_save; }

Q_SIGNALS:
    void saveRequested();

private:
    void showPreview();

    RemoteImage *m_preview;
    QLabel *m_hint;
    QLineEdit *m_field;
    AppButton *m_save;
    bool m_edited = false;
    bool m_saving = false;
};
