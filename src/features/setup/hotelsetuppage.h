#pragma once

#include <QStringList>
#include <QWidget>

class AppButton;
class AppContext;
class ChipMultiSelect;
class FormErrorBox;
class FormTextField;
class MultiLineField;

// "/setup": the first run of an account without a hotel. It creates the hotel, then reloads
// the profile, after which the router leaves for the home page.
class HotelSetupPage : public QWidget
{
    Q_OBJECT
public:
    explicit HotelSetupPage(AppContext &context, QWidget *parent = nullptr);

    void submit();

    // The one-line field and the text box of several lines with that label, else null.
    FormTextField *field(const QString &label) const;
    MultiLineField *linesField(const QString &label) const;
    ChipMultiSelect *foodTypeChips() const { return m_chips; }
    QStringList foodTypes() const { return m_foodTypes; }
    FormErrorBox *errorBox() const { return m_error; }
    AppButton *createButton() const { return m_create; }
    AppButton *signOutButton() const { return m_signOut; }

private:
    void setSubmitting(bool submitting);
    QWidget *input(const QString &label) const;
    QString textOf(int index) const;

    AppContext &m_context;
    QList<QWidget *> m_inputs;
    QStringList m_foodTypes{QStringLiteral("veg")};
    ChipMultiSelect *m_chips;
    FormErrorBox *m_error;
    AppButton *m_create;
    AppButton *m_signOut;
    bool m_submitting = false;
};
