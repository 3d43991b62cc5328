#pragma once

#include "core/models/menutheme.h"
#include "ui/remoteimage.h"

// The top of an outlet card: the outlet's soft menu colour, or its cover image over it, with
// its place in the list (and "Main" for the main outlet) and a dot of its primary colour.
class OutletBand : public RemoteImage
{
    Q_OBJECT
public:
    explicit OutletBand(QWidget *parent = nullptr);

    // position counts from 1.
    void showOutlet(const MenuAppearance &appearance, const std::optional<QString> &coverImage, qsizetype position,
              bool isMain);

    QColor bandColor() const { return m_band; }
    QColor dotColor() const;
    // The badge's text: the position, then "Main" for the main outlet.
    QString badgeText() const;

    static constexpr int bandHeight = 112;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class ThemeDot;

    QColor m_band;
    qsizetype m_position = 1;
    bool m_isMain = false;
    ThemeDot *m_dot;
};
