#pragma once

#include "app/router/routes.h"
#include "core/session/authstate.h"

#include <QHash>
#include <QWidget>

#include <functional>

class ClampedLabel;
class QHBoxLayout;
class LiveDot;
class NavItemTile;
class NavSectionHeading;
class QScrollArea;
class QVBoxLayout;
class ShellIconButton;
class SignOutButton;

// The navigation list of the console: a header with the logo and the collapse toggle, the
// sections and items the signed-in user may open, and a footer with the live-updates dot, the
// account's e-mail and "Sign Out". Everything updates in place; the list is rebuilt only when
// the sections the user may see change.
class NavSidebar final : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(const QString &route)> navigate;
        // None hides the collapse button.
        std::function<void()> toggle;
        std::function<void()> signOut;
    };

    explicit NavSidebar(Actions actions, QWidget *parent = nullptr);

    void setSession(const AuthState &session);
    void setLocation(const QString &location);
    // Pending counts by route; routes not in the map count 0.
    void setCounts(const QHash<QString, int> &counts);
    void setCollapsed(bool collapsed);
    void setConnected(bool connected);

    bool isCollapsed() const { return m_collapsed; }
    const QList<NavSection> &sections() const { return m_sections; }
    QList<NavItemTile *> tiles() const;
    NavItemTile *tile(const QString &route) const;
    QList<NavSectionHeading *> headings() const;
    // The dividers between titled sections, shown while collapsed.
    QList<QWidget *> dividers() const;
    // The loaded profile's e-mail, else the sign-in's, else empty.
    QString accountText() const { return m_accountText; }
    QWidget *accountRow() const { return m_accountRow; }
    LiveDot *liveDot() const { return m_liveDot; }
    SignOutButton *signOutButton() const { return m_signOut; }
    ShellIconButton *toggleButton() const { return m_toggle; }
    QWidget *logo() const { return m_logo; }

private:
    struct SectionView
    {
        QWidget *gap = nullptr;
        NavSectionHeading *heading = nullptr;
        QWidget *divider = nullptr;
        QList<NavItemTile *> tiles;
    };

    QWidget *buildHeader();
    QWidget *buildFooter();
    void rebuildList();
    void applyCollapsed();
    void applyAccountRow();

    Actions m_actions;
    QList<NavSection> m_sections;
    QList<SectionView> m_views;
    QString m_location;
    QHash<QString, int> m_counts;
    QString m_accountText;
    bool m_collapsed = false;

    QHBoxLayout *m_headerRow = nullptr;
    QWidget *m_logo = nullptr;
    ShellIconButton *m_toggle = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QVBoxLayout *m_footerLayout = nullptr;
    QWidget *m_accountRow = nullptr;
    LiveDot *m_liveDot = nullptr;
    ClampedLabel *m_account = nullptr;
    SignOutButton *m_signOut = nullptr;
};
