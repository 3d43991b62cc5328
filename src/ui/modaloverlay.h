#pragma once

#include "ui/focusreturn.h"

#include <QPointer>
#include <QWidget>

class FocusTrap;
class QVBoxLayout;

// Shows a panel above everything else in a window, on a dimmed backdrop: either a centred
// dialog (white, radius 16, kept 16 from the window's sides and 24 from its top and bottom)
// or a bottom sheet (full width, top corners radius 20, a drag handle). Escape, and a click
// on the backdrop when dismissible, close it; keyboard focus stays inside while it is open.
// It opens without blocking: closed() reports the end. It closes on its own when the widget
// that opened it goes. The panel follows the size the content asks for, also after opening.
// Opening focuses the field the form gave the focus to while it was built, else the first
// focusable widget of the content.
class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Form { dialog, sheet };

    // content goes into the panel; the overlay covers the window that holds context.
    ModalOverlay(QWidget *context, QWidget *content, Form form, int maxWidth, int maxHeight,
                 bool dismissible = true);

    Form form() const { return m_form; }
    QWidget *panel() const;
    // Closes (once) and deletes itself later.
    void close();
    // As a click on the backdrop or Escape would.
    void dismiss();
    // Closes every overlay and dismisses every dialog open in window: the one rule for a
    // session change and for the lock or forced-update gate rising over them.
    static void closeAllIn(QWidget *window);

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Panel;

    void place();

    QPointer<QWidget> m_window;
    Form m_form;
    int m_maxWidth;
    int m_maxHeight;
    bool m_dismissible;
    bool m_closed = false;
    FocusTrap *m_focusTrap;
    Panel *m_panel = nullptr;
    FocusReturn m_focusReturn;
};
