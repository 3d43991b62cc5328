#pragma once

#include "ui/pulltorefresh.h"

#include <QList>
#include <QScrollArea>

class QSpacerItem;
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();
    void updateGaps();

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
    PullToRefresh *m_pull = nullptr;
};
