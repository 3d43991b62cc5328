#pragma once

#include <QLayout>
#include <QList>

// Lays items out in a row that wraps onto further lines when the width runs out, with
// fixed gaps between items and between lines; items keep their preferred size (shrunk to
// the width when one alone is wider) and are centred vertically within their line.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    // Where each line sits across the width: Qt::AlignLeft (the default), Qt::AlignRight or
    // Qt::AlignHCenter.
    void setLineAlignment(Qt::Alignment alignment);
    // The gap between lines; the gap between items unless set.
    void setLineSpacing(int spacing);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    Qt::Alignment m_lineAlignment = Qt::AlignLeft;
    int m_lineSpacing = -1;
};
