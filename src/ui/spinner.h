#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// Draws one frame of the circular progress indicator: a 3/4 arc of stroke 2, turned by
// angle degrees.
void paintSpinner(QPainter &painter, const QRectF &rect, const QColor &color, qreal angle);

// Turns an angle through a full circle every 900 ms while running, for spinners drawn by
// other widgets; changed() asks the owner to repaint.
class SpinnerRotation : public QObject
{
    Q_OBJECT
public:
    explicit SpinnerRotation(QObject *parent = nullptr);

    void setRunning(bool running);
    bool isRunning() const;
    qreal angle() const { return m_angle; }

Q_SIGNALS:
    void changed();

private:
    QVariantAnimation *m_animation;
    qreal m_angle = 0;
};

// A circular progress indicator of a given size and colour.
class ButtonSpinner : public QWidget
{
    Q_OBJECT
public:
    ButtonSpinner(int size, const QColor &color, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    QColor m_color;
    SpinnerRotation *m_rotation;
};
