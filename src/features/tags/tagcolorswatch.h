#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// One colour of the tag palette: a rounded box filled with the colour; the selected one has a
// border in the text colour, a white check mark and grows a little.
class TagColorSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    TagColorSwatch(const QString &color, bool selected, QWidget *parent = nullptr);

    QString color() const { return m_color; }
    bool isSelectedColor() const { return m_selected; }
    void setSelectedColor(bool selected);
    void setSwatchWidth(int width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_color;
    bool m_selected;
    int m_width = 56;
    qreal m_scale;
    QVariantAnimation *m_grow;
};
