#pragma once

#include <QPixmap>
#include <QWidget>

enum class AppLogoVariant { color, black, white };

// The brand mark: the picture, h x h, then the wordmark "Quorvane" at 0.62 h, weight 700,
// in the variant's colour (the picture is the colour one for every variant).
class LogoMark : public QWidget
{
    Q_OBJECT
public:
    explicit LogoMark(int height, AppLogoVariant variant = AppLogoVariant::color, QWidget *parent = nullptr);

    int markHeight() const { return m_height; }
    // False when the picture file could not be read (only the wordmark is drawn then).
    bool hasPicture() const { return !m_picture.isNull(); }
    QFont wordmarkFont() const;
    QColor wordmarkColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_height;
    AppLogoVariant m_variant;
    QPixmap m_picture;
};

// The logo of the sidebar, top bar and sign-in screens: 28 high, or 44 when large.
class AppLogo : public LogoMark
{
    Q_OBJECT
public:
    explicit AppLogo(bool large = false, QWidget *parent = nullptr);
};
