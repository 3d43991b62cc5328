/*
 * Shows a list of keys as check boxes and lays them out by hand in equal cells. The state belongs
 * to the owner: a click is only reported through the callback, and the owner then calls
 * setSelected() to bring every box in line with its list. Size hints and arrange() share
 * columnsFor() and rowHeight(), so the height asked for matches the height used.
 */
#include "features/roles/permissioncheckboxgrid.h"

#include "ui/textlabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

PermissionCheckboxGrid::PermissionCheckboxGrid(QList<KeyLabel> keys, OnChanged onChanged, EnabledTest enabledTest,
                                               QWidget *parent)
    : QWidget(parent)
    , m_keys(std::move(keys))
    , m_enabledTest(std::move(enabledTest))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (const KeyLabel &entry : std::as_const(m_keys)) {
        QCheckBox *box = plainCheckBox(entry.label);
        box->setParent(this);
        // The object name carries the key; setSelected() and box() find their box through it.
        box->setObjectName(entry.key);
        // clicked is not emitted by setChecked(), so setSelected() cannot call back into the
        // owner.
        connect(box, &QCheckBox::clicked, this, [onChanged, key = entry.key](bool checked) { onChanged(key, checked); });
        m_boxes.append(box);
    }
}

void PermissionCheckboxGrid::setSelected(const QStringList &selected)
{
    for (QCheckBox *box : std::as_const(m_boxes)) {
        const QSignalBlocker blocker(box);
        box->setChecked(selected.contains(box->objectName()));
        // Without a test every box is enabled. The test reads the owner's current lists, so it is
        // asked again on each call.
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

namespace {

constexpr int columnGap = 8;
constexpr int rowGap = 4;

} // namespace

int PermissionCheckboxGrid::rowHeight() const
{
    int height = 0;
    for (const QCheckBox *box : m_boxes)
        height = std::max(height, box->sizeHint().height());
    return height;
}

int PermissionCheckboxGrid::rowsFor(int columns) const
{
    // Rounds up: 5 boxes in 2 columns give (5 + 1) / 2 = 3 rows, and no boxes give 0.
    return int((m_boxes.size() + columns - 1) / columns);
}

int PermissionCheckboxGrid::heightForWidth(int width) const
{
    const int rows = rowsFor(columnsFor(width));
    // Gaps lie only between rows: 3 rows of 20 take 60 + 2 * 4 = 68. Zero rows would otherwise
    // give -4.
    return rows == 0 ? 0 : rows * rowHeight() + (rows - 1) * rowGap;
}

QSize PermissionCheckboxGrid::sizeHint() const
{
    int width = 0;
    for (const QCheckBox *box : m_boxes)
        width = std::max(width, box->sizeHint().width());
    return {width, heightForWidth(width)};
}

QSize PermissionCheckboxGrid::minimumSizeHint() const
{
    // Width 0 means one column, the tallest arrangement.
    return {0, heightForWidth(0)};
}

void PermissionCheckboxGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void PermissionCheckboxGrid::arrange()
{
    const int columns = columnsFor(width());
    // At width 428 two columns get (428 - 8) / 2 = 210 each, the second starting at 218.
    const int cellWidth = (width() - (columns - 1) * columnGap) / columns;
    const int height = rowHeight();
    for (int index = 0; index < m_boxes.size(); ++index) {
        const int row = index / columns;
        const int column = index % columns;
        m_boxes[index]->setGeometry(column * (cellWidth + columnGap), row * (height + rowGap), cellWidth, height);
    }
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
