#pragma once

#include <QAbstractButton>

// One choice of a row of chips: outlined with dark text, or brand-filled with white text
// when selected.
class ChoiceChip : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ChoiceChip(const QString &label, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};
