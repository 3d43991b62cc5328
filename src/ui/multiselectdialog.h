#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

struct MultiSelectOption
{
    QString id;
    QString label;
    QColor color = {};       // tags: the box takes this colour
    QString subtitle = {};   // add-ons: the price
};

// A searchable list of options with check boxes. The working selection starts as the given
// ids; tapping a row removes its id or adds it at the end.
class MultiSelectDialog : public QWidget
{
    Q_OBJECT
public:
    MultiSelectDialog(const QString &noun, const QList<MultiSelectOption> &options, const QStringList &selectedIds,
                      QWidget *parent = nullptr);

    QStringList selection() const { return m_selection; }
    void setSearchText(const QString &text);
    // The ids of the rows shown for the current search, in order.
    QStringList shownIds() const;
    void toggle(const QString &id);

    QLineEdit *searchField() const { return m_search; }
    QLabel *emptyLabel() const { return m_empty; }
    AppButton *doneButton() const { return m_done; }
    AppButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // The new selection on "Done", none on "Cancel".
    void finished(std::optional<QStringList> selection);

private:
    class Row;

    void refreshRows();

    QList<MultiSelectOption> m_options;
    QStringList m_selection;
    QList<Row *> m_rows;
    QLineEdit *m_search;
    QLabel *m_empty;
    AppButton *m_cancel;
    AppButton *m_done;
};

// Shows the dialog; onClosed gets the new selection on "Done", none on "Cancel", Escape or a
// click outside. Opens without blocking and returns the dialog.
MultiSelectDialog *showMultiSelectDialog(QWidget *context, const QString &noun, const QList<MultiSelectOption> &options,
                                         const QStringList &selectedIds,
                                         std::function<void(std::optional<QStringList>)> onClosed);
