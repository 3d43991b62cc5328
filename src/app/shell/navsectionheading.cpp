/*
 * Paints a section title and its optional pill in a single widget without child labels. The
 * constructor fixes the text, the size hints measure it, and paintEvent measures again against the
 * real width, eliding the title to leave room for the pill. Measuring and painting share the same
 * font and pill-size helpers, so a change to either helper reaches both.
 */
#include "app/shell/navsectionheading.h"

#include "ui/theme.h"

#include <QPainter>

namespace {

constexpr int sideMargin = 12;
constexpr int bottomMargin = 4;
constexpr int pillGap = 8;
const QString comingSoonText = QStringLiteral("Coming soon");

QFont titleFont()
{
    QFont font = appFont(11, 600);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

QFont pillFont()
{
    return appFont(9, 600);
}

// The extra 12 and 4 become padding once the text is centred: 6 px left and right, 2 px above and
// below.
QSizeF pillSize()
{
    const QFontMetricsF metrics(pillFont());
    return {metrics.horizontalAdvance(comingSoonText) + 12, metrics.height() + 4};
}

} // namespace

NavSectionHeading::NavSectionHeading(const QString &title, bool comingSoon, QWidget *parent)
    : QWidget(parent)
    , m_title(title.toUpper())
    , m_comingSoon(comingSoon)
{
    // Keeps the caller's spelling, while title() returns the upper-cased text.
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize NavSectionHeading::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    qreal width = metrics.horizontalAdvance(m_title);
    qreal height = metrics.height();
    if (m_comingSoon) {
        width += pillGap + pillSize().width();
        height = std::max(height, pillSize().height());
    }
    return {qCeil(width) + 2 * sideMargin, qCeil(height) + bottomMargin};
}

// Asks for no more width than the side margins, so a layout may squeeze the heading and leave
// paintEvent to elide the title.
QSize NavSectionHeading::minimumSizeHint() const
{
    return {2 * sideMargin, sizeHint().height()};
}

void NavSectionHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF row(sideMargin, 0, width() - 2 * sideMargin, height() - bottomMargin);

    // The pill's share comes off first; the floor of 0 avoids a negative title rectangle in a very
    // narrow row.
    qreal titleWidth = row.width();
    if (m_comingSoon)
        titleWidth = std::max(0.0, titleWidth - pillGap - pillSize().width());
    painter.setFont(titleFont());
    painter.setPen(AppColor::withOpacity(AppColor::text, 0.4));
    const QString shown = QFontMetricsF(painter.font()).elidedText(m_title, Qt::ElideRight, titleWidth);
    const QRectF titleRect(row.left(), row.top(), titleWidth, row.height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (!m_comingSoon)
        return;

    // Measured on the elided text, so the pill sits right after what is drawn rather than at the
    // far end of titleRect.
    const qreal titleEnd = row.left() + QFontMetricsF(painter.font()).horizontalAdvance(shown);
    const QSizeF size = pillSize();
    const QRectF pill(titleEnd + pillGap, row.center().y() - size.height() / 2, size.width(), size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::withOpacity(AppColor::brand, 0.15));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(pillFont());
    painter.setPen(AppColor::brand);
    painter.drawText(pill, Qt::AlignCenter, comingSoonText);
}
