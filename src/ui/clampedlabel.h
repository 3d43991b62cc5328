#pragma once

#include <QWidget>

// Plain text that wraps to at most maxLines lines (one by default); what does not fit ends the
// last line with an ellipsis. For names and summaries from the backend on cards and rows.
class ClampedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ClampedLabel(const QString &text = {}, int maxLines = 1, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColor(const QColor &color);
    void setMaxLines(int maxLines);
    // The lines drawn at width.
    QStringList linesFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    int m_maxLines = 1;
};
