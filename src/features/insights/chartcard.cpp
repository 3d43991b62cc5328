/*
 * Builds the card around one chart: a heading, a stack of body views under it and, when given, a
 * legend. The constructor adds the loading, error and empty views to the stack; the chart joins
 * later through setChart. chartBodyView turns the state of a read into one of the four views, and
 * showView raises that view and remembers it in m_view. ChartLegend takes its names and colours
 * from the shared insightsSeriesColours list.
 */
#include "features/insights/chartcard.h"

#include "features/insights/insightscolours.h"
#include "features/insights/plainlabel.h"
#include "features/insights/viewstack.h"
#include "ui/appbutton.h"
#include "ui/flowlayout.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The stretches above and below share the spare height equally, which keeps the content in the
// middle. The returned box has no parent yet; the stack takes it in.
QWidget *centred(QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch();
    return box;
}

// A small square of a series' colour.
class LegendSwatch : public QWidget
{
public:
    explicit LegendSwatch(const QColor &color)
        : m_color(color)
    {
        // Fixed, so that the legend's row cannot stretch the square to the height of its label.
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(rect(), 2, 2);
    }

private:
    QColor m_color;
};

} // namespace

// A value wins over a failure: with hasValue true, failed is not looked at, so (true, true, false)
// gives the chart with its earlier figures. Without a value isEmpty is ignored: (false, true,
// true) gives error.
ChartBodyView chartBodyView(bool hasValue, bool failed, bool isEmpty)
{
    if (!hasValue)
        return failed ? ChartBodyView::error : ChartBodyView::loading;
    return isEmpty ? ChartBodyView::empty : ChartBodyView::chart;
}

ChartCard::ChartCard(const QString &title, const QString &subtitle, const QString &emptyText, int bodyHeight,
                     QWidget *parent)
    : SectionCard(parent)
    , m_subtitle(plainLabel(subtitle, TextStyle::bodySmall))
    , m_stack(new ViewStack)
{
    addWidget(plainLabel(title, TextStyle::titleMedium));
    m_subtitle->setWordWrap(true);
    addWidget(m_subtitle);
    contentLayout()->addSpacing(12);

    // One height for whichever view is current keeps the card from jumping as a read moves on.
    m_stack->setFixedHeight(bodyHeight);
    addWidget(m_stack);
    // A card stretched to its neighbour's height keeps its content at the top.
    contentLayout()->addStretch();

    m_loading = centred(new ButtonSpinner(28, AppColor::brand));
    m_stack->addView(m_loading);

    // The failure: a quarter of the height free above, the message and "Retry"; it scrolls
    // when a long message does not fit.
    auto *errorContent = new QWidget;
    auto *errorLayout = new QVBoxLayout(errorContent);
    // Whole-number division: a body of 260 gets 65 free above the message, one of 240 gets 60.
    errorLayout->setContentsMargins(0, bodyHeight / 4, 0, 0);
    errorLayout->setSpacing(12);
    m_error = plainLabel(QString(), TextStyle::bodyMedium);
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignHCenter);
    errorLayout->addWidget(m_error);
    m_retry = new AppButton(QStringLiteral("Retry"), AppButtonVariant::tertiary, AppButtonSize::h32);
    errorLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    auto *errorScroll = new QScrollArea;
    // Lets the content follow the viewport's width, which the wrapping message needs.
    errorScroll->setWidgetResizable(true);
    errorScroll->setFrameShape(QFrame::NoFrame);
    errorScroll->setWidget(errorContent);
    m_errorView = errorScroll;
    m_stack->addView(m_errorView);

    QLabel *empty = plainLabel(emptyText, TextStyle::bodyMedium);
    empty->setStyleSheet(QStringLiteral("color: %1").arg(AppColor::mutedText.name()));
    m_empty = centred(empty);
    m_stack->addView(m_empty);
}

void ChartCard::setChart(QWidget *chart)
{
    m_chart = chart;
    m_stack->addView(chart);
    // Applies the remembered view again: if the chart was asked for before it existed, this is
    // where it comes up.
    showView(m_view);
}

void ChartCard::setLegend(QWidget *legend)
{
    // Before the closing stretch.
    const int end = contentLayout()->count() - 1;
    // Both inserts use the same index, so the later one ends up first. With five items end is 4:
    // the legend goes in at 4, then the spacing at 4 pushes the legend to 5 and the stretch to 6.
    contentLayout()->insertWidget(end, legend);
    contentLayout()->insertSpacing(end, 8);
}

void ChartCard::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

void ChartCard::setOnRetry(std::function<void()> onRetry)
{
    m_retry->setAction(std::move(onRetry));
}

void ChartCard::showView(ChartBodyView view, const QString &errorMessage)
{
    m_view = view;
    switch (view) {
    case ChartBodyView::loading:
        m_stack->setCurrent(m_loading);
        break;
    case ChartBodyView::error:
        m_error->setText(errorMessage);
        m_stack->setCurrent(m_errorView);
        break;
    case ChartBodyView::empty:
        m_stack->setCurrent(m_empty);
        break;
    case ChartBodyView::chart:
        // Before setChart there is nothing to raise; the stack stays as it was and m_view keeps
        // the request.
        if (m_chart)
            m_stack->setCurrent(m_chart);
        break;
    }
}

ChartLegend::ChartLegend(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addStretch();
    for (const SeriesColour &series : insightsSeriesColours()) {
        auto *entry = new QWidget;
        auto *entryLayout = new QHBoxLayout(entry);
        entryLayout->setContentsMargins(0, 0, 0, 0);
        entryLayout->setSpacing(6);
        entryLayout->addWidget(new LegendSwatch(series.colour));
        entryLayout->addWidget(plainLabel(series.name, TextStyle::bodySmall));
        row->addWidget(entry);
    }
    row->addStretch();
}
