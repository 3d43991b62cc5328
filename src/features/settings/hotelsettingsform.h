#pragma once

#include "core/hotel/hotelforms.h"

#include <QCoroTask>
#include <QWidget>

class AppButton;
class AppContext;
class FormTextField;
class HotelThemeEditor;
class MultiLineField;
class QLabel;
class QLineEdit;

// The hotel's settings over one hotel: guest menu link, details, theme, localisation, the
// password change and the Danger Zone. Its values live here until "Save Changes"; a reload
// of the same hotel keeps them and only moves the guest menu link.
class HotelSettingsForm : public QWidget
{
    Q_OBJECT
public:
    HotelSettingsForm(AppContext &context, const HotelSettings &hotel, QWidget *parent = nullptr);

    const QString &hotelId() const { return m_hotelId; }
    // A newer read of the same hotel.
    void setHotel(const HotelSettings &hotel);

    QCoro::Task<> save();
    QCoro::Task<> deleteHotel();
    void openGuestLink();

    const HotelSettingsDraft &draft() const { return m_draft; }
    QString guestLink() const { return m_guestLink; }
    QLineEdit *textField(const QString &label) const;
    // "Description" and "Address", boxes of several lines.
    MultiLineField *linesField(const QString &label) const { return m_linesFields.value(label); }
    FormTextField *nameField() const { return m_name; }
    HotelThemeEditor *themeEditor() const { return m_theme; }
    QWidget *lookup(const QString &label) const;
    AppButton *saveButton() const { return m_save; }
    AppButton *passwordButton() const { return m_password; }
    AppButton *deleteButton() const { return m_delete; }

private:
    QWidget *linkCard();
    QWidget *detailsCard();
    QWidget *passwordCard();
    QWidget *dangerCard();
    QLineEdit *boundField(const QString &label, QString HotelSettingsDraft::*text);
    MultiLineField *boundLinesField(const QString &label, QString HotelSettingsDraft::*text, int lines);

    AppContext &m_context;
    QString m_hotelId;
    HotelSettingsDraft m_draft;
    QString m_guestLink;
    QLabel *m_linkLabel;
    FormTextField *m_name;
    HotelThemeEditor *m_theme;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, MultiLineField *> m_linesFields;
    QHash<QString, QWidget *> m_lookups;
    AppButton *m_save;
    AppButton *m_password;
    AppButton *m_delete;
};
