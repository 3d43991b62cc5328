#pragma once

#include "ui/focusreturn.h"

#include <QWidget>

class FocusTrap;
class QVariantAnimation;

// The navigation drawer of a narrow window: a 288 wide white panel that slides in from the
// left over a dimmed page. Tapping the dimmed page or pressing Escape closes it. It covers
// its parent while open.
class NavDrawer final : public QWidget
{
    Q_OBJECT
public:
    // Takes over content, which fills the panel.
    explicit NavDrawer(QWidget *content, QWidget *parent);

    void open();
    // Closes at once as far as callers are concerned; the panel slides out afterwards.
    void close();
    // Without the slide, as when the window grows wide while the drawer is open.
    void closeNow();
    bool isOpen() const { return m_open; }
    QWidget *panel() const { return m_panel; }

    static constexpr int panelWidth = 288;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setProgress(qreal progress);
    void fitToParent();

    QWidget *m_panel;
    QVariantAnimation *m_animation;
    qreal m_progress = 0;
    bool m_open = false;
    FocusTrap *m_focusTrap;
    FocusReturn m_focusReturn;
};
