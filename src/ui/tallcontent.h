#pragma once

#include <QPointer>
#include <QWidget>

class PageScaffold;

// The base of a page's long list, whose full height may pass what a widget can be
// (16,777,215 px). The widget itself is at most windowLimit tall and shows the part of the
// content from windowTop() on; the page it lies in scrolls through the full height and moves
// the window along. A subclass lays its content out in full-height coordinates, calls
// setFullHeight() when that height changes, and places its children at (y - windowTop()).
class TallContent : public QWidget
{
    Q_OBJECT
public:
    explicit TallContent(QWidget *parent = nullptr);

    int fullHeight() const { return m_fullHeight; }
    int windowTop() const { return m_windowTop; }
    // Called by the page as it scrolls; the window stays within the content.
    void setWindowTop(int top);

    // A window this tall leaves room for any screen with a wide margin on both sides.
    static constexpr int windowLimit = 1 << 20;

protected:
    void setFullHeight(int height);
    // The window moved: the subclass places its children again.
    virtual void windowMoved() = 0;
    bool event(QEvent *event) override;

private:
    void findPage();

    int m_fullHeight = 0;
    int m_windowTop = 0;
    QPointer<PageScaffold> m_page;
};
