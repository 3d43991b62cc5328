#pragma once

#include "ui/sectioncard.h"

#include <QString>

#include <functional>

class AppButton;
class QLabel;
class ViewStack;

// What one chart's body shows, from the state of its cached read.
enum class ChartBodyView { loading, error, empty, chart };

// ChartBody's view for a read: loading or failed without a value, else empty or the chart.
ChartBodyView chartBodyView(bool hasValue, bool failed, bool isEmpty);

// A chart section: the title, the subtitle and, in a box of fixed height, a spinner, the
// failure with "Retry", the empty text or the chart. The legend, when given, shows in every
// state.
class ChartCard : public SectionCard
{
    Q_OBJECT

public:
    ChartCard(const QString &title, const QString &subtitle, const QString &emptyText, int bodyHeight,
              QWidget *parent = nullptr);

    void setChart(QWidget *chart);
    void setLegend(QWidget *legend);
    void setSubtitle(const QString &subtitle);
    void setOnRetry(std::function<void()> onRetry);
    // errorMessage is shown in the error view.
    void showView(ChartBodyView view, const QString &errorMessage = {});

    ChartBodyView view() const { return m_view; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    QLabel *errorLabel() const { return m_error; }
    AppButton *retryButton() const { return m_retry; }

private:
    QLabel *m_subtitle;
    ViewStack *m_stack;
    QWidget *m_loading;
    QWidget *m_errorView;
    QLabel *m_error;
    AppButton *m_retry;
    QWidget *m_empty;
    QWidget *m_chart = nullptr;
    ChartBodyView m_view = ChartBodyView::loading;
};

// The two series' colours and names, wrapped and centred.
class ChartLegend : public QWidget
{
    Q_OBJECT

public:
    explicit ChartLegend(QWidget *parent = nullptr);
};
