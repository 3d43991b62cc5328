#pragma once

#include "ui/pagescaffold.h"

class AccountTile;
class AppButton;
class AppContext;
class BadgeChip;
class QLabel;
class SectionCard;
class AppSwitch;

// "/dashboard/account": who is signed in and how this device behaves: identity, hotel and
// alerts, app lock, password, bell, sign-out, version and the update check. It keeps nothing
// of its own and follows the session, the live feed, the app lock and the version.
class AccountPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit AccountPage(AppContext &context, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *emailLabel() const { return m_email; }
    QLabel *initialsLabel() const { return m_initials; }
    BadgeChip *roleBadge() const { return m_badge; }
    SectionCard *hotelCard() const { return m_hotelCard; }
    AccountTile *hotelTile() const { return m_hotelTile; }
    AccountTile *alertsTile() const { return m_alertsTile; }
    AccountTile *appLockTile() const { return m_appLockTile; }
    AccountTile *passwordTile() const { return m_passwordTile; }
    AppSwitch *bellSwitch() const { return m_bell; }
    AppButton *signOutButton() const { return m_signOut; }
    QLabel *versionLabel() const { return m_version; }
    AppButton *updateButton() const { return m_update; }

    // The alert scopes as the account page lists them, or "Nothing yet".
    static QString alertsText(const QStringList &scopes);

private:
    void showSession();
    void showAppLock();
    void showSound();
    void showVersion();

    AppContext &m_context;
    QLabel *m_initials;
    QLabel *m_name;
    QLabel *m_email;
    BadgeChip *m_badge;
    SectionCard *m_hotelCard;
    AccountTile *m_hotelTile;
    AccountTile *m_alertsTile;
    QWidget *m_alertsGap;
    AccountTile *m_appLockTile;
    AccountTile *m_passwordTile;
    AppSwitch *m_bell;
    AppButton *m_signOut;
    QLabel *m_version;
    AppButton *m_update;
};
