// Draws the brand pictures, the app icon and the bell sound that ship in assets/.
// Run it again only to change them; the generated files are committed.
//
//   g++ -std=c++20 -fPIC tools/generate_assets.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/generate_assets && QT_QPA_PLATFORM=offscreen /tmp/generate_assets assets

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

const QColor brand(0x5B, 0x54, 0xBB);

// The mark: a rounded square holding a ring with a tail, the "Q" of Quorvane.
QImage drawMark(int size, const QColor &tile, const QColor &glyph)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    QPainterPath tilePath;
    tilePath.addRoundedRect(QRectF(0, 0, s, s), 0.26 * s, 0.26 * s);
    painter.fillPath(tilePath, tile);

    QPen pen(glyph, 0.12 * s, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(0.5 * s, 0.47 * s);
    const qreal radius = 0.23 * s;
    painter.drawEllipse(centre, radius, radius);
    // The tail crosses the ring at its lower right, as the stroke of a "Q".
    pen.setWidthF(0.1 * s);
    painter.setPen(pen);
    painter.drawLine(QPointF(0.56 * s, 0.6 * s), QPointF(0.75 * s, 0.8 * s));
    return image;
}

// A small line glyph for the style sheet (drop-down arrow, check mark), drawn at 32 x 32 to
// be shown at 16.
QImage drawGlyph(const QList<QPointF> &points, const QColor &color)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.data(), int(points.size()));
    return image;
}

bool savePng(const QImage &image, const QString &path)
{
    if (!image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A short struck-bell tone: inharmonic partials with exponential decay, 16-bit mono.
QByteArray bellWave()
{
    constexpr int sampleRate = 22050;
    constexpr double seconds = 0.9;
    constexpr double fundamental = 880.0;
    struct Partial { double ratio, amplitude, decay; };
    constexpr Partial partials[] = {
        {1.0, 1.0, 4.0}, {2.0, 0.6, 6.0}, {2.76, 0.45, 7.5}, {5.40, 0.25, 11.0}, {8.93, 0.12, 16.0},
    };
    const int count = int(sampleRate * seconds);
    QByteArray samples(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        double value = 0;
        for (const Partial &partial : partials)
            value += partial.amplitude * std::exp(-partial.decay * t)
                * std::sin(2 * std::numbers::pi * fundamental * partial.ratio * t);
        const double attack = std::min(1.0, t / 0.004); // no click at the start
        const auto sample = qint16(std::clamp(value / 2.42 * attack * 0.8, -1.0, 1.0) * 32767);
        qToLittleEndian(sample, samples.data() + 2 * i);
    }

    QByteArray wave;
    const auto u32 = [&wave](quint32 v) { char b[4]; qToLittleEndian(v, b); wave.append(b, 4); };
    const auto u16 = [&wave](quint16 v) { char b[2]; qToLittleEndian(v, b); wave.append(b, 2); };
    wave.append("RIFF");
    u32(36 + samples.size());
    wave.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    wave.append("data");
    u32(samples.size());
    wave.append(samples);
    return wave;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    for (const char *folder : {"brand", "icons", "sounds"})
        assets.mkpath(QString::fromLatin1(folder));

    bool ok = savePng(drawMark(256, brand, Qt::white), assets.filePath("brand/logo-color.png"));
    ok = savePng(drawMark(256, Qt::black, Qt::white), assets.filePath("brand/logo-black.png")) && ok;
    ok = savePng(drawMark(256, Qt::white, brand), assets.filePath("brand/logo-white.png")) && ok;
    ok = savePng(drawMark(256, brand, Qt::white), assets.filePath("icons/app-icon.png")) && ok;

    ok = savePng(drawGlyph({{9, 13}, {16, 20}, {23, 13}}, QColor(0x62, 0x6E, 0x84)), assets.filePath("icons/chevron-down.png")) && ok;
    ok = savePng(drawGlyph({{8, 16.5}, {13.5, 22}, {24, 11}}, Qt::white), assets.filePath("icons/check-white.png")) && ok;

    QFile bell(assets.filePath("sounds/bell.wav"));
    ok = bell.open(QIODevice::WriteOnly) && bell.write(bellWave()) > 0 && ok;
    return ok ? 0 : 1;
}
