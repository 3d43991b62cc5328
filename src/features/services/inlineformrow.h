#pragma once

#include <QWidget>

class QBoxLayout;

// The layout both catalogue forms share: from 620 wide one row aligned to the bottom (the
// field takes what is left, then the companion, 190 wide, and the button, 12 apart);
// narrower, a column in which every piece takes the full width.
class InlineFormRow : public QWidget
{
    Q_OBJECT
public:
    // companion may be null.
    InlineFormRow(QWidget *field, QWidget *companion, QWidget *button, QWidget *parent = nullptr);

    bool isStacked() const { return m_stacked; }

    static constexpr int rowWidth = 620;
    static constexpr int companionWidth = 190;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth(int width);

    QWidget *m_companion;
    QWidget *m_button;
    QBoxLayout *m_layout;
    bool m_stacked = false;
};
