#pragma once

#include <QAbstractButton>

// The toggle of one weekday in the availability editor: a small rounded label, brand-filled
// with white text when selected, light grey with muted text when not.
class DayChip : public QAbstractButton
{
    Q_OBJECT
public:
    DayChip(const QString &label, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};
