/*
 * Wraps a chart created by a separately loaded module, so its users need not care whether that
 * module is there. The constructor looks up the factory and lays out either the chart's widget or
 * a notice. The other methods forward to the chart and fall back to doing nothing, or to an empty
 * result, when there is none.
 */
#include "ui/linechartview.h"

#include "core/assets.h"
#include "platform/modules.h"
#include "ui/logcategory.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Looked up once per module file: a missing module is not looked for again at every chart.
Modules::CreateLineChart chartFactory(const QString &path)
{
    static QHash<QString, Modules::CreateLineChart> factories;
    const auto known = factories.constFind(path);
    // A stored null is a valid answer too: it records an earlier failure, so the warning is logged
    // once per path and the module is not tried again while the program runs.
    if (known != factories.cend())
        return *known;
    QString error;
    const auto create = moduleEntry<Modules::CreateLineChart>(path, Modules::createLineChart, &error);
    if (!create)
        qCWarning(lcUi) << "no charts:" << error;
    factories.insert(path, create);
    return create;
}

} // namespace

LineChartView::LineChartView(QWidget *parent)
    : LineChartView(modulePath(assetPath({}), Modules::charts), parent)
{
}

LineChartView::LineChartView(const QString &modulePath, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const auto create = chartFactory(modulePath)) {
        // The chart gets its font and colours here, and this view as parent.
        m_chart = create({appFont(11), AppColor::mutedText, AppColor::outline}, this);
        layout->addWidget(m_chart->widget());
        return;
    }
    QLabel *unavailable = plainTextLabel(tr("Charts are not available."), appFont(13), AppColor::mutedText);
    // Centred both ways, because the notice fills the space the chart would have taken.
    unavailable->setAlignment(Qt::AlignCenter);
    layout->addWidget(unavailable);
}

QWidget *LineChartView::chartWidget() const
{
    return m_chart ? m_chart->widget() : nullptr;
}

void LineChartView::setData(const LineChartData &data)
{
    // Data given without a chart is dropped, not kept for later.
    if (m_chart)
        m_chart->setData(data);
}

void LineChartView::setHoverHandler(LineChart::HoverHandler handler)
{
    if (m_chart)
        m_chart->setHoverHandler(std::move(handler));
}

QList<QPointF> LineChartView::points(qsizetype series) const
{
    // An empty list can mean a missing chart as well as a series without points; isAvailable tells
    // them apart.
    return m_chart ? m_chart->points(series) : QList<QPointF>{};
}

bool LineChartView::isAnimated() const
{
    return m_chart && m_chart->isAnimated();
}
