#include "features/roles/permissioncheckboxgrid.h"

#include "ui/textlabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

PermissionCheckboxGrid::PermissionCheckboxGrid(QList<KeyLabel> keys, OnChanged onChanged, EnabledTest enabledTest,
                                               QWidget *parent)
    : QWidget(parent)
    , m_keys(std::move(keys))
    , m_enabledTest(std::move(enabledTest))
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(8);
    m_layout->setVerticalSpacing(4);
    for (const KeyLabel &entry : std::as_const(m_keys)) {
        QCheckBox *box = plainCheckBox(entry.label);
        box->setObjectName(entry.key);
        connect(box, &QCheckBox::clicked, this, [onChanged, key = entry.key](bool checked) { onChanged(key, checked); });
        m_boxes.append(box);
    }
    arrange(1);
}

void PermissionCheckboxGrid::setSelected(const QStringList &selected)
{
    for (QCheckBox *box : std::as_const(m_boxes)) {
        const QSignalBlocker blocker(box);
        box->setChecked(selected.contains(box->objectName()));
        box->setEnabled(!m_enabledTest || m_enabledTest(box->objectName()));
    }
}

QCheckBox *PermissionCheckboxGrid::box(const QString &key) const
{
    for (QCheckBox *box : m_boxes) {
        if (box->objectName() == key)
            return box;
    }
    return nullptr;
}

int PermissionCheckboxGrid::heightForWidth(int width) const
{
    if (m_boxes.isEmpty())
        return 0;
    const int columns = columnsFor(width);
    const int rows = int((m_boxes.size() + columns - 1) / columns);
    return rows * m_boxes.first()->sizeHint().height() + (rows - 1) * m_layout->verticalSpacing();
}

void PermissionCheckboxGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(columnsFor(event->size().width()));
}

void PermissionCheckboxGrid::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QCheckBox *box : std::as_const(m_boxes))
        m_layout->removeWidget(box);
    for (int index = 0; index < m_boxes.size(); ++index)
        m_layout->addWidget(m_boxes[index], index / columns, index % columns);
    for (int column = 0; column < 2; ++column)
        m_layout->setColumnStretch(column, column < columns ? 1 : 0);
}

RoleSectionLabel::RoleSectionLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *label = new QLabel(text.toUpper());
    label->setTextFormat(Qt::PlainText);
    QFont font = appFont(12, 500);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColor::mutedText);
    label->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(label);
}
