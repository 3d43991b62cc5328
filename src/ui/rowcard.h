#pragma once

#include <QWidget>

class QBoxLayout;

// A plain card (white, 1-wide outline, radius 12, inner margin 16, no shadow) with content
// and actions side by side from 640 wide, stacked below.
class RowCard : public QWidget
{
    Q_OBJECT
public:
    RowCard(QWidget *content, QWidget *actions, QWidget *parent = nullptr);

    bool isStacked() const { return m_stacked; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_layout;
    QWidget *m_actions;
    bool m_stacked = false;
};
