/*
 * Paints the band in layers: the soft colour, the cover picture if there is one, then the position
 * badge, with the theme dot as a child widget above them. showOutlet() stores the values that
 * paintEvent() reads and passes the picture's source to RemoteImage, so the band can be painted
 * before a picture is there.
 */
#include "features/outlets/outletband.h"

#include "core/format.h"
#include "features/outlets/outletcard.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int decodeWidth = 640;
constexpr int inset = 12;
constexpr int dotSize = 24;
constexpr qreal cornerRadius = 11;
constexpr int badgePaddingX = 8;
constexpr int badgeHeight = 22;
constexpr int starSize = 12;

} // namespace

// The theme colour: a filled circle with a white ring and a light shadow.
class OutletBand::ThemeDot : public QWidget
{
public:
    explicit ThemeDot(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(dotSize + 4, dotSize + 4);
        setToolTip(QStringLiteral("Theme colour"));
        setProperty("atlasOptOut", QStringLiteral("the theme colour sits on the cover picture's corner on purpose"));
    }

    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred in the widget: (28 - 24) / 2 = 2, so the dot runs from 2 to 26 both ways.
        const QRectF dot((width() - dotSize) / 2.0, (height() - dotSize) / 2.0, dotSize, dotSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 30));
        // One larger on each side and one lower than the dot: 1 to 27 across and 2 to 28 down,
        // which just reaches the widget's lower edge.
        painter.drawEllipse(dot.translated(0, 1).adjusted(-1, -1, 1, 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(dot);
        painter.setBrush(m_color);
        // Leaves a white ring 2 wide around a coloured circle of 20.
        painter.drawEllipse(dot.adjusted(2, 2, -2, -2));
    }

private:
    QColor m_color;
};

OutletBand::OutletBand(QWidget *parent)
    : RemoteImage(new QWidget, decodeWidth, parent)
    , m_dot(new ThemeDot(this))
{
    setFixedHeight(bandHeight);
    setBoxSize(std::nullopt, bandHeight);
}

void OutletBand::showOutlet(const MenuAppearance &appearance, const std::optional<QString> &coverImage,
                            qsizetype position, bool isMain)
{
    m_band = parseHexColor(appearance.softColor);
    m_dot->setColor(parseHexColor(appearance.primaryColor));
    m_position = position;
    m_isMain = isMain;
    setSource(coverImage);
    // Position, main mark and colour can change while the picture stays the same, so the repaint
    // is asked for here as well.
    update();
}

QColor OutletBand::dotColor() const
{
    return m_dot->color();
}

// paintEvent() draws the number and the word separately and does not use this string, so new
// wording has to be changed in both places.
QString OutletBand::badgeText() const
{
    return m_isMain ? QString::number(m_position) + QStringLiteral(" Main") : QString::number(m_position);
}

// At a width of 400 the dot's widget moves to 400 - 12 - 28 + 2 = 362. The dot itself then runs
// from 364 to 388, which leaves the inset of 12.
void OutletBand::resizeEvent(QResizeEvent *event)
{
    RemoteImage::resizeEvent(event);
    // The dot's widget leaves 2 around the dot for its shadow.
    m_dot->move(width() - inset - m_dot->width() + 2, inset - 2);
}

void OutletBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangle is made 11 taller than the band, so its lower rounded corners fall below the
    // widget and the bottom edge stays square.
    QPainterPath clip;
    // Rounded at the top only, inside the card's border.
    clip.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    // Filled first, so the colour shows without a picture and through the transparent parts of
    // one.
    painter.fillRect(rect(), m_band);
    if (!image().isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintImageCover(painter, QRectF(rect()), image());
    }

    QFont font = appFont(10, 600);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString number = QString::number(m_position);
    const QString main = QStringLiteral("Main");
    // A number 6 wide gives 6 + 16 = 22, equal to the height, so the badge is a circle. With
    // "Main" 20 wide, 4 + 12 + 2 + 20 is added, which makes 60.
    qreal badgeWidth = metrics.horizontalAdvance(number) + 2 * badgePaddingX;
    if (m_isMain)
        badgeWidth += 4 + starSize + 2 + metrics.horizontalAdvance(main);
    const QRectF badge(inset, inset, badgeWidth, badgeHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 153));
    painter.drawRoundedRect(badge, badgeHeight / 2.0, badgeHeight / 2.0);
    painter.setPen(Qt::white);
    qreal x = badge.left() + badgePaddingX;
    const qreal advance = metrics.horizontalAdvance(number);
    painter.drawText(QRectF(x, badge.top(), advance, badge.height()), Qt::AlignCenter, number);
    if (m_isMain) {
        // The gaps of 4 before the star and 2 after it repeat those in badgeWidth; change them
        // together or the text leaves its padding.
        x += advance + 4;
        paintIcon(painter, QRectF(x, badge.center().y() - starSize / 2.0, starSize, starSize), OutletIcons::star, starSize,
                  Qt::white);
        x += starSize + 2;
        // Set again so that the text does not depend on the pen paintIcon() leaves behind.
        painter.setPen(Qt::white);
        // The extra 1 keeps rounding from cutting the last letter.
        painter.drawText(QRectF(x, badge.top(), metrics.horizontalAdvance(main) + 1, badge.height()), Qt::AlignCenter, main);
    }
}
