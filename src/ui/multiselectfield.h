#pragma once

#include "ui/multiselectdialog.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

// The form field for several entries chosen by id (an item's tags, its add-ons): a trigger
// that tells how many are chosen and opens MultiSelectDialog, and one removable chip per
// chosen option. It keeps no choice of its own: every change goes to onChanged, and the
// owner sets the new selection back.
//
//     auto *tags = new MultiSelectField(QStringLiteral("tag"),
//                                       QStringLiteral("No tags available. Create tags first."));
//     tags->setOptions(tagOptions);
//     tags->setOnChanged([=](const QStringList &ids) { m_form.tagIds = ids; tags->setSelected(ids); });
class MultiSelectField : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QStringList &ids)>;

    // noun: singular and lower case ("tag", "add-on"); emptyText: shown while there are no
    // options.
    MultiSelectField(QString noun, QString emptyText, QWidget *parent = nullptr);

    void setOptions(QList<MultiSelectOption> options);
    // The chosen ids in the order they were chosen; ids without an option count but get no chip.
    void setSelected(QStringList ids);
    QStringList selected() const { return m_selected; }
    void setOnChanged(OnChanged onChanged);

    // The trigger, or null while there are no options.
    QAbstractButton *trigger() const { return m_trigger; }
    QString triggerText() const;
    // The ids of the chips shown, in order.
    QStringList chipIds() const;
    // Presses the remove button of the chip of id.
    void removeChip(const QString &id);
    // Opens the dialog as the trigger does; null while there are no options.
    MultiSelectDialog *openDialog();

private:
    class Chip;

    void rebuild();
    void report(const QStringList &ids);

    QString m_noun;
    QString m_emptyText;
    QList<MultiSelectOption> m_options;
    QStringList m_selected;
    OnChanged m_onChanged;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    QAbstractButton *m_trigger = nullptr;
    QList<Chip *> m_chips;
};

// "Select tags..." for none, else "1 tag selected", "2 tags selected".
QString multiSelectTriggerText(const QString &noun, qsizetype count);
