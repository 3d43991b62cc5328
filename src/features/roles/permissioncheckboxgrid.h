#pragma once

#include "core/staff/permissions.h"

#include <QWidget>

#include <functional>

class QCheckBox;

// The boxes of one vocabulary, in table order: two columns from 420 wide, else one. A box
// shows whether the selected list holds its key; a change made by the user is reported and
// the owner sets the lists back. The boxes are placed by hand: a layout of the widget's own
// would answer the parent's height-for-width question in its place, with nothing.
class PermissionCheckboxGrid : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QString &key, bool on)>;
    using EnabledTest = std::function<bool(const QString &key)>;

    PermissionCheckboxGrid(QList<KeyLabel> keys, OnChanged onChanged, EnabledTest enabledTest = {},
                           QWidget *parent = nullptr);

    void setSelected(const QStringList &selected);
    QCheckBox *box(const QString &key) const;

    static int columnsFor(int width) { return width >= 420 ? 2 : 1; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowHeight() const;
    int rowsFor(int columns) const;
    void arrange();

    QList<KeyLabel> m_keys;
    EnabledTest m_enabledTest;
    QList<QCheckBox *> m_boxes;
};

// The small upper-case heading above a grid of boxes.
class RoleSectionLabel : public QWidget
{
    Q_OBJECT
public:
    explicit RoleSectionLabel(const QString &text, QWidget *parent = nullptr);
};
