#pragma once

#include <QLabel>

#include <memory>

class QTextLayout;

// A plain-text label that wraps at word boundaries and, where a single word is wider than
// the line, anywhere inside it: a guest's note typed without blanks stays readable instead of
// running off the card. The text's alignment (left or right) applies to every line.
class WrappingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappingLabel(const QString &text = {}, QWidget *parent = nullptr);
    ~WrappingLabel() override;

    // At most this many lines, the last one cut with an ellipsis; 0 (the default) for all.
    void setMaxLines(int maxLines);
    int maxLines() const { return m_maxLines; }
    // Whether the text is cut at the current width.
    bool isTruncated() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Lays the text out in lines of width; gives the height they take.
    int layOut(QTextLayout &layout, int width) const;
    // Whether the lines of layout stop before the end of the text.
    bool cutsText(const QTextLayout &layout) const;

    // The text laid out at width, kept until something it was made from changes.
    const QTextLayout &laidOut(int width) const;

    int m_maxLines = 0;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable int m_layoutWidth = 0;
    mutable int m_layoutHeight = 0;
    mutable Qt::Alignment m_layoutAlignment;
};
