#pragma once

#include "ui/pulltorefresh.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

class QSpacerItem;
class TallContent;
class QVBoxLayout;

// The largest content widths of pages.
namespace PageWidth {
inline constexpr int standard = 1440;
inline constexpr int settings = 720; // settings and account
inline constexpr int roomCodes = 1024;
inline constexpr int contact = 820;
} // namespace PageWidth

// The frame of every feature page: a vertically scrolling column of sections, 24 apart,
// centred and at most maxWidth wide, with side margins that follow the width available
// (32 from 1024, 24 from 640, else 12) and 24 more at the bottom. Given an onRefresh action,
// pulling the list down at its top runs it.
//
// The page sizes and scrolls its canvas (widget()) itself instead of leaving it to QScrollArea:
// a long list in it (a TallContent) may be taller than a widget can be, and the page scrolls
// through the list's full height while the list shows the part in view.
//
//     auto *page = new PageScaffold(PageWidth::standard);
//     page->addSection(new PageHeader(tr("Orders"), tr("Live food orders")));
//     page->addSection(filterBar);
//     page->addSection(ordersGrid);
class PageScaffold : public QScrollArea
{
    Q_OBJECT
public:
    explicit PageScaffold(int maxWidth = PageWidth::standard, QWidget *parent = nullptr);

    void addSection(QWidget *section);
    void insertSection(int index, QWidget *section);
    void removeSection(QWidget *section);
    QList<QWidget *> sections() const;

    // Without one, pulling down does nothing.
    void setOnRefresh(PullToRefresh::Action onRefresh, TimerService &timers);
    bool isRefreshing() const;
    // Null while the page has no onRefresh.
    PullRefreshIndicator *refreshIndicator() const;

    int maxWidth() const { return m_maxWidth; }
    int sideMargin() const;
    int contentWidth() const;

    static int sideMarginFor(int width);
    static int contentWidthFor(int width, int maxWidth);
    static constexpr int sectionGap = 24;

    // A long list inside the page (it tells the page itself, see TallContent).
    void watchTallContent(TallContent *content);
    // Its full height changed.
    void tallContentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void relayout();
    void updateGaps();
    // Sizes the canvas to the viewport's width and its content's height.
    void fitCanvas();
    void updateScrollRange();
    // Puts the canvas and the windows of the long lists where the scroll position says.
    void placeCanvas();
    QList<TallContent *> tallContents() const;
    void ensureShown(const QWidget *widget);

    int m_maxWidth;
    QWidget *m_canvas;
    QVBoxLayout *m_canvasLayout;
    QWidget *m_column;
    QVBoxLayout *m_columnLayout;
    struct Entry
    {
        QSpacerItem *gap;
        QWidget *section;
    };
    QList<Entry> m_entries;
    QList<QPointer<TallContent>> m_tallContents;
    PullToRefresh *m_pull = nullptr;
};
