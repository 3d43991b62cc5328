/*
 * Builds a row of checkable buttons inside a scroll area and keeps them exclusive by hand. A click
 * goes through setSelectedIndex(), which rewrites every segment's checked state, and then out as
 * chosen(). The control paints the outlined box, and the segments fill it inside a margin of 1,
 * clipping themselves to its rounded ends. Its size hint comes from the row, and resizeEvent()
 * compares the width with it to decide whether a scroll bar may appear.
 */
#include "ui/segmentedchoice.h"

#include "ui/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

namespace {

constexpr qreal radius = 12;

class Segment : public QAbstractButton
{
public:
    Segment(const QString &label, bool first, bool last)
        : m_first(first)
        , m_last(last)
    {
        setText(label);
        setFont(appFont(12, 500));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setCheckable(true);
    }

    // The text width is rounded up so that no glyph is cut, plus 12 on each side: a label 41.2
    // wide gives 42 + 24 = 66. The height is the control's 38 less its two margins of 1.
    QSize sizeHint() const override { return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 24, 36}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outer ends follow the box's rounded corners.
        const qreal inner = radius - 1;
        QPainterPath shape;
        // A side that is not an outer end is pushed out by the radius, so its round corners fall
        // outside the widget and the edge stays straight. A first segment 60 wide gets a shape
        // from 0 to 71: round on the left, square on the right.
        shape.addRoundedRect(QRectF(rect()).adjusted(m_first ? 0 : -inner, 0, m_last ? 0 : inner, 0), inner, inner);
        painter.setClipPath(shape);
        const bool selected = isChecked();
        const QColor foreground = selected ? AppColor::onBrand : AppColor::mutedText;
        painter.fillRect(rect(), selected ? AppColor::brand : AppColor::surface);
        if (isDown() || hasFocus())
            painter.fillRect(rect(), AppColor::withOpacity(foreground, 0.1));
        else if (underMouse())
            painter.fillRect(rect(), AppColor::withOpacity(foreground, 0.08));
        painter.setPen(foreground);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_first;
    bool m_last;
};

} // namespace

SegmentedChoice::SegmentedChoice(const QStringList &labels, int selectedIndex, QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_selected(selectedIndex)
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *segment = new Segment(labels.at(i), i == 0, i == labels.size() - 1);
        // A click toggles a checkable button, so tapping the selected segment would uncheck it;
        // setSelectedIndex() checks it again. It runs before the signal, so receivers already read
        // the new selectedIndex().
        connect(segment, &QAbstractButton::clicked, this, [this, i] {
            setSelectedIndex(i);
            Q_EMIT chosen(i);
        });
        rowLayout->addWidget(segment);
        m_segments.append(segment);
    }
    m_scroll->setWidget(row);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_scroll);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(38);
    setSelectedIndex(selectedIndex);
}

// Emits nothing, so code can set the selection without a report. An index outside the list, such
// as -1, leaves every segment unchecked.
void SegmentedChoice::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments.at(i)->setChecked(i == index);
}

void SegmentedChoice::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Decided here rather than by the scroll area, which can keep a bar it showed while the
    // control was briefly narrower (in a row still being laid out) and lose its segments'
    // height to it.
    const bool fits = width() >= sizeHint().width();
    m_scroll->setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

QSize SegmentedChoice::sizeHint() const
{
    return m_scroll->widget()->sizeHint() + QSize(2, 2);
}

QSize SegmentedChoice::minimumSizeHint() const
{
    return {std::min(sizeHint().width(), 80), 38};
}

void SegmentedChoice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.setBrush(AppColor::surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
