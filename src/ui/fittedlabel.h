#pragma once

#include <QWidget>

// One line of text that shrinks as a whole (never wraps or cuts) when it does not fit its
// width; aligned to the left.
class FittedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit FittedLabel(const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColor(const QColor &color);
    // The factor the text is drawn at for the current width (1 when it fits).
    qreal scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
