/*
 * Draws one line of text at its natural size, or scaled down as a whole when the widget is
 * narrower than the text. The factor is worked out from the current width at each paint, so a
 * resize needs no stored state.
 */
#include "ui/fittedlabel.h"

#include <QPainter>

FittedLabel::FittedLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void FittedLabel::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    // A new text changes the size hint, so the surrounding layout has to ask for it again.
    updateGeometry();
    update();
}

void FittedLabel::setColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

qreal FittedLabel::scale() const
{
    const qreal natural = QFontMetricsF(font()).horizontalAdvance(m_text);
    // A text 200 wide in a width of 100 gives 0.5; an empty text has no width to divide by and
    // gives 1.
    return natural <= width() || natural <= 0 ? 1.0 : width() / natural;
}

QSize FittedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {qCeil(metrics.horizontalAdvance(m_text)), qCeil(metrics.height())};
}

QSize FittedLabel::minimumSizeHint() const
{
    // No minimum width, so that a layout may squeeze the label and the scaling can set in.
    return {0, sizeHint().height()};
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const qreal factor = scale();
    // Shrunk text stays on the same baseline band, centred vertically.
    painter.translate(0, height() * (1 - factor) / 2);
    painter.scale(factor, factor);
    // The rectangle is in scaled units: at factor 0.5 a width of 100 becomes 200, enough for the
    // full text.
    painter.drawText(QRectF(0, 0, width() / factor, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
