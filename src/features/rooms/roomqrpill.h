#pragma once

#include <QColor>
#include <QWidget>

// A pill of the QR library: 11 px, weight 600, letter spacing 1.6, in upper case. It is sized
// with the font it is drawn with, letter spacing included, so its text is never cut.
class RoomQrPill : public QWidget
{
    Q_OBJECT
public:
    explicit RoomQrPill(QWidget *parent = nullptr);

    static QFont pillFont();

    // Shows text in upper case, in color on fill.
    void setPill(const QString &text, const QColor &color, const QColor &fill);
    QString text() const { return m_text; }
    // The text as drawn at the pill's width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
    QColor m_fill;
};
