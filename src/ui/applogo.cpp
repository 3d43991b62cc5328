#include "ui/applogo.h"

#include "core/assets.h"
#include "ui/theme.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

namespace {

const QString wordmark = QStringLiteral("Quorvane");

// Read as PNG outright: left to guess, Qt loads every image format plugin to ask each one,
// and the logo is on the first page shown. Kept only at the sizes drawn, scaled once with a
// proper filter: the 256 px source would stay in memory for the whole run and be resampled,
// poorly at this ratio, at every paint.
QPixmap logoPicture(int side, qreal pixelRatio)
{
    const int pixels = qCeil(side * pixelRatio);
    const QString key = QStringLiteral("quorvane.logo.%1@%2").arg(side).arg(pixelRatio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(assetPath(QStringLiteral("brand/logo-color.png")), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage source = reader.read();
    if (source.isNull())
        return {};
    picture = QPixmap::fromImage(source.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(pixelRatio);
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

LogoMark::LogoMark(int height, AppLogoVariant variant, QWidget *parent)
    : QWidget(parent)
    , m_height(height)
    , m_variant(variant)
    , m_picture(logoPicture(height, devicePixelRatioF()))
{
    setAccessibleName(wordmark);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont LogoMark::wordmarkFont() const
{
    const qreal size = 0.62 * m_height;
    QFont font(QString::fromLatin1(appFontFamily));
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.02 * size);
    return font;
}

QColor LogoMark::wordmarkColor() const
{
    switch (m_variant) {
    case AppLogoVariant::color: return AppColor::text;
    case AppLogoVariant::black: return Qt::black;
    case AppLogoVariant::white: return Qt::white;
    }
    return AppColor::text;
}

QSize LogoMark::sizeHint() const
{
    const QFontMetrics metrics(wordmarkFont());
    return {m_height + qRound(0.25 * m_height) + metrics.horizontalAdvance(wordmark), m_height};
}

void LogoMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The window may have moved to a screen of another pixel ratio since the last paint.
    if (!m_picture.isNull() && m_picture.devicePixelRatio() != devicePixelRatioF())
        m_picture = logoPicture(m_height, devicePixelRatioF());
    const qreal top = (height() - m_height) / 2.0;
    painter.drawPixmap(QRectF(0, top, m_height, m_height), m_picture, QRectF(m_picture.rect()));
    painter.setFont(wordmarkFont());
    painter.setPen(wordmarkColor());
    const qreal x = m_height + 0.25 * m_height;
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, wordmark);
}

AppLogo::AppLogo(bool large, QWidget *parent)
    : LogoMark(large ? 44 : 28, AppLogoVariant::color, parent)
{
}
