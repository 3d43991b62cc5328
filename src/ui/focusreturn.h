#pragma once

#include <QPointer>
#include <QWidget>

// Hands the keyboard focus back to where it was when an overlay (dialog, drawer) opened.
// Left alone, hiding the overlay that holds the focus moves it on as a Tab press would, and
// the next button in the window would light up its keyboard focus ring.
class FocusReturn
{
public:
    // Notes the focused widget before overlay takes the focus.
    void remember(const QWidget *overlay);
    // Before overlay hides: when the focus is inside it, back to the noted widget (not as a
    // keyboard move), or nowhere when that one is gone or hidden.
    void handBack(const QWidget *overlay);

private:
    QPointer<QWidget> m_widget;
};
