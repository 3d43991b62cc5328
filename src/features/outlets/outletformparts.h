#pragma once

#include <QAbstractButton>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The parts the outlet form is built of.

// A bordered box of related settings: a title and subtitle (with an optional control at the
// right of the title), then its children 12 apart.
class OutletFormSection : public QWidget
{
    Q_OBJECT
public:
    OutletFormSection(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    void setTitleControl(QWidget *control);
    void addWidget(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_titleRow;
    QVBoxLayout *m_layout;
};

// Two fields side by side, each half the width, from 440 wide; else one above the other.
class OutletFormRow : public QWidget
{
    Q_OBJECT
public:
    OutletFormRow(QWidget *first, QWidget *second, QWidget *parent = nullptr);

    static constexpr int sideBySideWidth = 440;
};

// A food type the outlet may offer: a pill, tinted while selected. A tap reports it.
class FoodTypeChip : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FoodTypeChip(const QString &label, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

// A labelled field of the form: the label, the input, and the caption 6 below it when given.
QWidget *outletFormField(const QString &label, QWidget *input, QLabel *caption = nullptr);
// The small secondary text of captions, notes and subtitles (12 px).
QLabel *outletFormNote(const QString &text);
