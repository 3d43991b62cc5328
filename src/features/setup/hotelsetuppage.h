#pragma once

#include <QStringList>
#include <QWidget>

class AppButton;
class AppContext;
class ChipMultiSelect;
class FormErrorBox;
class FormTextField;

// "/setup": the first run of an account without a hotel. It creates the hotel, then reloads
// the profile, after which the router leaves for the home page.
class HotelSetupPage : public QWidget
{
    Q_OBJECT
public:
    explicit HotelSetupPage(AppContext &context, QWidget *parent = nullptr);

    void submit();

    FormTextField *field(const QString &label) const;
    ChipMultiSelect *foodTypeChips() const { return m_chips; }
    QStringList foodTypes() const { return m_foodTypes; }
    FormErrorBox *errorBox() const { return m_error; }
    AppButton *createButton() const { return m_create; }
    AppButton *signOutButton() const { return m_signOut; }

private:
    void setSubmitting(bool submitting);

    AppContext &m_context;
    QList<FormTextField *> m_fields;
    QStringList m_foodTypes{QStringLiteral("veg")};
    ChipMultiSelect *m_chips;
    FormErrorBox *m_error;
    AppButton *m_create;
    AppButton *m_signOut;
    bool m_submitting = false;
};
