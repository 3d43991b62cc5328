#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;

// A row of segments in a rounded, outlined box that scrolls sideways when too wide; the
// selected one is filled with the brand colour. Tapping a segment reports its index, also
// the selected one. makeSegmentedChoice() maps segments to values.
class SegmentedChoice : public QWidget
{
    Q_OBJECT
public:
    SegmentedChoice(const QStringList &labels, int selectedIndex, QWidget *parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    QList<QAbstractButton *> segments() const { return m_segments; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollArea *m_scroll;
    QList<QAbstractButton *> m_segments;
    int m_selected;
};

template <typename T>
SegmentedChoice *makeSegmentedChoice(const QList<T> &options, const T &selected,
                                     std::function<QString(const T &)> labelOf,
                                     std::function<void(const T &)> onChanged, QWidget *parent = nullptr)
{
    QStringList labels;
    for (const T &option : options)
        labels.append(labelOf(option));
    auto *choice = new SegmentedChoice(labels, int(options.indexOf(selected)), parent);
    QObject::connect(choice, &SegmentedChoice::chosen, choice,
                     [options, onChanged = std::move(onChanged)](int index) { onChanged(options.at(index)); });
    return choice;
}
