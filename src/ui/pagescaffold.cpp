/*
 * Scrolls a centred column of sections, including lists far taller than the widgets that stand for
 * them. The canvas holds only a window of each such list, while the scroll bar runs over their
 * full heights. Size and layout events lead to fitCanvas, which sizes the canvas;
 * updateScrollRange then sets the range and placeCanvas moves the windows and the canvas. Calls go
 * to QAbstractScrollArea instead of QScrollArea where the latter would apply its own idea of the
 * widget's size.
 */
#include "ui/pagescaffold.h"

#include "ui/spacedcolumn.h"
#include "ui/tallcontent.h"

#include <QEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

PageScaffold::PageScaffold(int maxWidth, QWidget *parent)
    : QScrollArea(parent)
    , m_maxWidth(maxWidth)
    , m_canvas(new QWidget)
    , m_canvasLayout(new QVBoxLayout(m_canvas))
    , m_column(new QWidget)
    , m_columnLayout(new QVBoxLayout(m_column))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas->setObjectName(QStringLiteral("pageCanvas"));
    m_canvas->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);

    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(0);
    m_canvasLayout->setSpacing(0);
    // Centred by the margins, not by an alignment: an aligned column would be asked for its
    // height at the canvas's width, wider than the column on a page with a narrow maximum,
    // and the wrapped text in it would be squeezed.
    m_canvasLayout->addWidget(m_column);
    m_canvasLayout->addStretch(1);
    setWidget(m_canvas);
    // The viewport's resize, show and layout requests are what keep the canvas fitted.
    viewport()->installEventFilter(this);
    verticalScrollBar()->setSingleStep(24);
    relayout();
}

void PageScaffold::addSection(QWidget *section)
{
    insertSection(int(m_entries.size()), section);
}

void PageScaffold::insertSection(int index, QWidget *section)
{
    // An index outside the list goes to the nearest end.
    index = std::clamp(index, 0, int(m_entries.size()));
    auto *gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Each section takes two places in the layout, its gap and then itself: section 2 has its gap
    // at 4 and its widget at 5. Adding anything else to this layout would break that count.
    m_columnLayout->insertItem(2 * index, gap);
    m_columnLayout->insertWidget(2 * index + 1, section);
    m_entries.insert(index, {gap, section});
    // Lets eventFilter notice when the section is shown or hidden, which may move the first gap.
    section->installEventFilter(this);
    updateGaps();
}

void PageScaffold::removeSection(QWidget *section)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).section != section)
            continue;
        // removeItem only takes the spacer out of the layout, so it is deleted here. The section
        // itself is neither deleted nor hidden and remains a child of the column; the caller
        // decides what becomes of it.
        m_columnLayout->removeItem(m_entries.at(i).gap);
        delete m_entries.at(i).gap;
        m_columnLayout->removeWidget(section);
        section->removeEventFilter(this);
        m_entries.removeAt(i);
        updateGaps();
        return;
    }
}

QList<QWidget *> PageScaffold::sections() const
{
    QList<QWidget *> result;
    for (const Entry &entry : m_entries)
        result.append(entry.section);
    return result;
}

void PageScaffold::setOnRefresh(PullToRefresh::Action onRefresh, TimerService &timers)
{
    // The former gesture goes first, so that two never act on the same page.
    delete m_pull;
    m_pull = new PullToRefresh(this, std::move(onRefresh), timers);
}

bool PageScaffold::isRefreshing() const
{
    return m_pull && m_pull->isRefreshing();
}

PullRefreshIndicator *PageScaffold::refreshIndicator() const
{
    return m_pull ? m_pull->indicator() : nullptr;
}

int PageScaffold::sideMarginFor(int width)
{
    if (width >= 1024)
        return 32;
    if (width >= 640)
        return 24;
    return 12;
}

int PageScaffold::contentWidthFor(int width, int maxWidth)
{
    // With a maximum of 800, a width of 1100 leaves 1100 - 64 = 1036 and is cut to 800; a width of
    // 20 would leave -4 and gives 0.
    return std::clamp(width - 2 * sideMarginFor(width), 0, maxWidth);
}

int PageScaffold::sideMargin() const
{
    return sideMarginFor(viewport()->width());
}

int PageScaffold::contentWidth() const
{
    return contentWidthFor(viewport()->width(), m_maxWidth);
}

bool PageScaffold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Resize) {
        relayout();
        // Applies the new margins and column width at once, so that fitCanvas measures the page as
        // it will be shown.
        m_canvasLayout->activate();
        fitCanvas();
    } else if (watched == viewport() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        // The canvas asks for another height.
        fitCanvas();
    } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent
               || (event->type() == QEvent::LayoutRequest && qobject_cast<SpacedColumn *>(watched))) {
        updateGaps();
    }
    // Past QScrollArea, which would size the scroll range by the canvas alone.
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool PageScaffold::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange)
        fitCanvas();
    return QAbstractScrollArea::event(event);
}

void PageScaffold::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    fitCanvas();
}

void PageScaffold::relayout()
{
    const int margin = sideMargin();
    const int width = contentWidth();
    const int free = std::max(0, viewport()->width() - width);
    // An odd remainder goes to the right: a viewport of 1101 with a column of 800 leaves 301,
    // split into 150 and 151.
    m_canvasLayout->setContentsMargins(free / 2, margin, free - free / 2, sectionGap + margin);
    m_column->setFixedWidth(width);
}

void PageScaffold::updateGaps()
{
    // A section gets the gap above it unless it is the first one that shows anything; a
    // hidden section and an empty column show nothing and get no gap.
    bool first = true;
    for (const Entry &entry : m_entries) {
        const auto *column = qobject_cast<SpacedColumn *>(entry.section);
        const bool present = !entry.section->isHidden() && (!column || column->hasEntries());
        const int gap = present && !first ? sectionGap : 0;
        if (entry.gap->sizeHint().height() != gap)
            entry.gap->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (present)
            first = false;
    }
    // Qt applies a spacer's changeSize only after its layout is invalidated.
    m_columnLayout->invalidate();
}

void PageScaffold::fitCanvas()
{
    const QSize area = viewport()->size();
    const int content = m_canvasLayout->hasHeightForWidth() ? m_canvas->heightForWidth(area.width())
                                                            : m_canvas->sizeHint().height();
    // At least as tall as the viewport, so a short page fills it and the stretch below the column
    // takes the rest.
    const int height = std::clamp(std::max(content, m_canvas->minimumSizeHint().height()), area.height(), QWIDGETSIZE_MAX);
    m_canvas->resize(area.width(), height);
    updateScrollRange();
}

void PageScaffold::updateScrollRange()
{
    // Swaps each window's height for its list's full height. A canvas of 3000 with a window of
    // 2000 onto a list of 10000 makes 11000; in a viewport of 800 the range ends at 10200. The sum
    // is 64-bit because long lists could exceed an int.
    qint64 full = m_canvas->height();
    for (const TallContent *content : tallContents())
        full += content->fullHeight() - content->height();
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, int(std::clamp<qint64>(full - viewport()->height(), 0, std::numeric_limits<int>::max())));
    // Needed even when the range stays the same, as the scroll bar then reports nothing though the
    // lists may have moved.
    placeCanvas();
}

void PageScaffold::placeCanvas()
{
    // The page's position runs over the full heights of the long lists; the canvas holds
    // only their windows. Each window moves in quarter steps, so that a list's children move
    // only now and then, and always covers the screen.
    constexpr int step = TallContent::windowLimit / 4;
    const int position = verticalScrollBar()->value();
    int windowTops = 0;
    int hiddenAbove = 0; // the parts of the lists above that are outside their windows
    for (TallContent *content : tallContents()) {
        const int top = content->mapTo(m_canvas, QPoint(0, 0)).y() + hiddenAbove;
        // Starts the window at least one step above the screen's top edge where the list reaches
        // that far. With a step of 500, a list at 1000 and position 3200, it is 1700 rounded down
        // to 1500.
        content->setWindowTop((position - top - step) / step * step);
        // Read back from the list, because the value computed above can be negative for a list
        // further down.
        windowTops += content->windowTop();
        hiddenAbove += content->fullHeight() - content->height();
    }
    // Continuing that example, the canvas goes to 1500 - 3200 = -1700, which puts the window, at
    // 1000 on the canvas, at -700 on screen.
    m_canvas->move(0, windowTops - position);
}

QList<TallContent *> PageScaffold::tallContents() const
{
    QList<TallContent *> shown;
    for (const QPointer<TallContent> &content : m_tallContents) {
        if (content && m_canvas->isAncestorOf(content) && content->isVisibleTo(m_canvas))
            shown.append(content);
    }
    // placeCanvas adds up hidden heights from the top down, so the lists must come in page order,
    // not in the order they were registered.
    std::sort(shown.begin(), shown.end(), [this](const TallContent *a, const TallContent *b) {
        return a->mapTo(m_canvas, QPoint(0, 0)).y() < b->mapTo(m_canvas, QPoint(0, 0)).y();
    });
    return shown;
}

void PageScaffold::watchTallContent(TallContent *content)
{
    // Lists deleted since the last call have left null pointers behind.
    m_tallContents.removeAll(nullptr);
    if (!m_tallContents.contains(content))
        m_tallContents.append(content);
    updateScrollRange();
}

void PageScaffold::tallContentChanged()
{
    updateScrollRange();
}

void PageScaffold::scrollContentsBy(int, int)
{
    // The position is taken from the scroll bar, not from the deltas, so rounding the windows adds
    // no drift.
    placeCanvas();
}

bool PageScaffold::focusNextPrevChild(bool next)
{
    // As a QScrollArea does for its widget: the control that takes the focus comes into view.
    if (!QWidget::focusNextPrevChild(next))
        return false;
    if (const QWidget *focus = focusWidget())
        ensureShown(focus);
    return true;
}

// Keeps 50 free around the widget. In a viewport of 600, one from 580 to 620 scrolls by 620 - 600
// + 50 = 70. One from 60 to 960 scrolls by only 60 - 50 = 10, so that the top of a tall widget
// stays in view.
void PageScaffold::ensureShown(const QWidget *widget)
{
    if (!m_canvas->isAncestorOf(widget))
        return;
    constexpr int margin = 50;
    const int top = widget->mapTo(viewport(), QPoint(0, 0)).y();
    const int bottom = top + widget->height();
    const int height = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    if (top < margin)
        bar->setValue(bar->value() + top - margin);
    else if (bottom > height - margin)
        bar->setValue(bar->value() + std::min(top - margin, bottom - height + margin));
}
