#pragma once

#include "ui/theme.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class ImageFetch;
class RemoteImageLoader;
namespace qrcodegen {
class QrCode;
}

// The QR code of a text (error correction H, the smallest version that holds it), or none
// when the text is too long for any version.
std::optional<qrcodegen::QrCode> encodeQrCode(const QString &data);
// Draws the code's dark modules as plain squares filling rect, in colour, as one path with
// anti-aliasing off (smoothed edges between modules make the code hard to read). The light
// modules are left as they are.
void paintQrCode(QPainter &painter, const QRectF &rect, const qrcodegen::QrCode &code, const QColor &colour);

// The sizes of a QR view of side size.
struct QrViewMetrics
{
    qreal margin;     // the quiet margin on every side: 4% of size
    qreal plateSide;  // the logo plate: 24% of size
    qreal ringWidth;  // the plate's ring: 0.8% of size, kept within 2 to 8

    static QrViewMetrics forSize(qreal size);
};

// The on-screen QR code of a text: a white square of size x size with the code in colour
// inside a 4% margin and, once the logo picture has arrived, the logo on a white plate with a
// ring in the centre. A logo that fails leaves the code without a plate.
class QrCodeView : public QWidget
{
    Q_OBJECT
public:
    // loader null: the process-wide one.
    QrCodeView(const QString &data, int size, const QString &logo = {}, const QColor &colour = AppColor::brand,
               QWidget *parent = nullptr, RemoteImageLoader *loader = nullptr);

    void setData(const QString &data);
    void setLogo(const QString &logo);
    QString data() const { return m_data; }
    // True while the centre plate is drawn (a logo frame has arrived).
    bool hasPlate() const { return !m_logoImage.isNull(); }

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadLogo();
    void paintPlate(QPainter &painter, const QRectF &box) const;

    QString m_data;
    int m_size;
    QString m_logo;
    QColor m_colour;
    RemoteImageLoader *m_loader;
    QImage m_logoImage;
    QPointer<ImageFetch> m_fetch;
};
