#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class ImageFetch;
class RemoteImageLoader;

// A picture given as text: an http or https address, or an inline "data:" URI. It fills its
// box, cropped and centred (cover), decoded at decodeWidth logical pixels times the display's
// pixel ratio. The placeholder shows while there is no source, while a network picture is on
// its way and after a failure; a failure also prints one line to the debug output.
class RemoteImage : public QWidget
{
    Q_OBJECT
public:
    // Takes the placeholder as its child. loader null: the process-wide one.
    RemoteImage(QWidget *placeholder, int decodeWidth, QWidget *parent = nullptr, RemoteImageLoader *loader = nullptr);

    void setSource(const std::optional<QString> &source);
    // The box the picture fills; none leaves that side to the layout.
    void setBoxSize(std::optional<int> width, std::optional<int> height);

    // The picture shown, or null while the placeholder is.
    QImage image() const { return m_image; }
    bool isShowingPlaceholder() const { return m_image.isNull(); }
    QWidget *placeholder() const { return m_placeholder; }
    int decodePixelWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void show(const QImage &image);
    void fail(const QString &error);

    QString m_source;
    int m_decodeWidth;
    RemoteImageLoader *m_loader;
    QWidget *m_placeholder;
    QImage m_image;
    QPointer<ImageFetch> m_fetch;
};

// decodeWidth logical pixels at a device pixel ratio, rounded to whole pixels.
int decodePixelWidthFor(int decodeWidth, qreal devicePixelRatio);
// "Image failed to load (" + the source, cut to its first 80 characters and "…" when
// longer, + "): " + error.
QString imageFailureLine(const QString &source, const QString &error);
// Draws image over target, scaled to cover it, cropped and centred.
void paintImageCover(QPainter &painter, const QRectF &target, const QImage &image);
