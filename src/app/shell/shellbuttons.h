#pragma once

#include "ui/icons.h"

#include <QAbstractButton>

// The small controls of the navigation shell.

// A button of the shell: it marks keyboard focus only, not the focus a click or the window's
// activation gives.
class ShellButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ShellButton(QWidget *parent = nullptr);

    bool hasKeyboardFocus() const { return m_keyboardFocus; }
    // The hover, press and focus overlay of a button that gives only a foreground colour.
    QColor overlay(const QColor &foreground) const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_keyboardFocus = false;
};

// A square icon button, round on hover, with an optional pending-count badge on its icon:
// the sidebar's collapse toggle and the top bar's menu.
class ShellIconButton final : public ShellButton
{
    Q_OBJECT
public:
    ShellIconButton(AppIcon icon, int side, int iconSize, const QColor &color, QWidget *parent = nullptr);

    void setIcon(AppIcon icon);
    AppIcon icon() const { return m_icon; }
    void setBadge(int count, bool small);
    // The badge's text, empty while none is shown.
    QString badgeText() const;

    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    int m_side;
    int m_iconSize;
    QColor m_color;
    int m_badgeCount = 0;
    bool m_badgeSmall = false;
};

// "Sign Out" with the logout icon at the foot of the sidebar; the icon alone, centred, when
// collapsed.
class SignOutButton final : public ShellButton
{
    Q_OBJECT
public:
    explicit SignOutButton(QWidget *parent = nullptr);

    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_collapsed = false;
};

// The live-updates dot: green while the socket is connected, grey while it reconnects.
class LiveDot final : public QWidget
{
    Q_OBJECT
public:
    explicit LiveDot(QWidget *parent = nullptr);

    void setConnected(bool connected);
    bool isConnected() const { return m_connected; }
    QColor color() const;

    QSize sizeHint() const override { return {7, 7}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_connected = false;
};
