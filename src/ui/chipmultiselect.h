/*
 * Declares the index-based chip row and a template that lets callers work in values of their own
 * type. The template turns the selected values into indexes once, on construction, and turns every
 * reported index set back into values through its own copy of the options.
 */
#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;

// Flat selectable chips in a wrapping row, one per option. Toggling a chip reports a new set
// of selected indexes; the page sets it back. makeChipMultiSelect() maps chips to values.
class ChipMultiSelect : public QWidget
{
    Q_OBJECT
public:
    ChipMultiSelect(const QStringList &labels, const QSet<int> &selected, QWidget *parent = nullptr);

    void setSelected(const QSet<int> &selected);
    QSet<int> selected() const { return m_selected; }
    QList<QAbstractButton *> chips() const { return m_chips; }

Q_SIGNALS:
    void changed(const QSet<int> &selected);

private:
    QList<QAbstractButton *> m_chips;
    QSet<int> m_selected;
};

// T must work as a QSet element. Selected values that are not among the options are dropped:
// options 10, 20, 30 with 30 and 40 selected give index 2 alone, and 40 is absent from later
// reports.
template <typename T>
ChipMultiSelect *makeChipMultiSelect(const QList<T> &options, const QSet<T> &selected,
                                     std::function<QString(const T &)> labelOf,
                                     std::function<void(const QSet<T> &)> onChanged, QWidget *parent = nullptr)
{
    QStringList labels;
    QSet<int> indexes;
    for (qsizetype i = 0; i < options.size(); ++i) {
        labels.append(labelOf(options.at(i)));
        if (selected.contains(options.at(i)))
            indexes.insert(int(i));
    }
    auto *chips = new ChipMultiSelect(labels, indexes, parent);
    // onChanged is called unchecked, so it must not be empty.
    QObject::connect(chips, &ChipMultiSelect::changed, chips,
                     [options, onChanged = std::move(onChanged)](const QSet<int> &chosen) {
                         QSet<T> values;
                         for (int index : chosen)
                             values.insert(options.at(index));
                         onChanged(values);
                     });
    return chips;
}
