/*
 * Draws a closed drop-down button and builds its menu afresh at each opening. Mouse and keys both
 * lead to openMenu(), which fills a QMenu from the labels; a chosen item passes through
 * setSelectedIndex() and then goes out as chosen(). m_menu is non-null only while a menu is open,
 * which also keeps a second one from opening. Setting the selection from code emits nothing.
 */
#include "ui/selectmenu.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int buttonHeight = 36;
constexpr int padding = 12;
constexpr int chevron = 16;

} // namespace

SelectMenu::SelectMenu(const QStringList &labels, int selectedIndex, int minWidth, QWidget *parent)
    : QWidget(parent)
    , m_labels(labels)
    , m_selected(selectedIndex)
    , m_minWidth(minWidth)
{
    setFixedHeight(buttonHeight);
    setFont(appFont(14));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // value() gives an empty string for an index outside the list, so -1 means no selection: an
    // empty name, and no text when painted.
    setAccessibleName(m_labels.value(m_selected));
}

void SelectMenu::setOptions(const QStringList &labels, int selectedIndex)
{
    m_labels = labels;
    setSelectedIndex(selectedIndex);
    // The size hint depends on the longest label, so the layout has to ask for it again.
    updateGeometry();
}

void SelectMenu::setSelectedIndex(int index)
{
    m_selected = index;
    setAccessibleName(m_labels.value(index));
    update();
}

QMenu *SelectMenu::menu() const
{
    return m_menu;
}

void SelectMenu::openMenu()
{
    if (!isEnabled() || m_menu)
        return;
    m_menu = new QMenu(this);
    m_menu->setMinimumWidth(width());
    const QPixmap check = iconPixmap(Icons::check, 16, AppColor::brand, devicePixelRatioF());
    // Unselected items get a transparent icon of the same size and pixel ratio, so their labels
    // line up with the checked one.
    QPixmap blank(check.size());
    blank.setDevicePixelRatio(check.devicePixelRatio());
    blank.fill(Qt::transparent);
    for (int i = 0; i < m_labels.size(); ++i) {
        QAction *action = m_menu->addAction(QIcon(i == m_selected ? check : blank), m_labels.at(i));
        connect(action, &QAction::triggered, this, [this, i] {
            setSelectedIndex(i);
            Q_EMIT chosen(i);
        });
    }
    // Gone as soon as it closes, whether by a choice or a dismissal; a choice's triggered()
    // still arrives, since the deletion waits for the event loop.
    connect(m_menu, &QMenu::aboutToHide, this, [this] {
        m_menu->deleteLater();
        m_menu = nullptr;
    });
    m_menu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

QSize SelectMenu::sizeHint() const
{
    int widest = 0;
    const QFontMetrics metrics = fontMetrics();
    for (const QString &label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Measured over all labels, so the width stays the same whichever is selected. With a minimum
    // of 136, a longest label of 80 needs 24 + 80 + 8 + 16 + 1 = 129 and gets 136; one of 100 gets
    // 149.
    return {std::max(m_minWidth, 2 * padding + widest + 8 + chevron + 1), buttonHeight};
}

QSize SelectMenu::minimumSizeHint() const
{
    return {m_minWidth, buttonHeight};
}

void SelectMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, isEnabled() ? AppColor::surface : AppColor::lightSurface);
    painter.setPen(QPen(hasFocus() ? AppColor::brand : QColor(0xD3, 0xDA, 0xE3), 1));
    painter.drawPath(path);

    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRect inner = rect().adjusted(padding, 0, -padding, 0);
    // Keeps the gap and the chevron free at any width: a button 136 wide has 112 inside its
    // padding and 88 for the text, and a longer label is elided.
    const int textRoom = inner.width() - 8 - chevron;
    const QString label = fontMetrics().elidedText(m_labels.value(m_selected), Qt::ElideRight, textRoom);
    painter.setPen(AppColor::text);
    painter.drawText(QRect(inner.left(), 0, textRoom, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    const int textWidth = fontMetrics().horizontalAdvance(label);
    // Placed after the text as elided, not at the right edge, so it moves with the label's length.
    paintIcon(painter, QRectF(inner.left() + textWidth + 8, (height() - chevron) / 2.0, chevron, chevron),
              Icons::expandMore, chevron, AppColor::mutedText);
}

void SelectMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openMenu();
}

void SelectMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Down) {
        openMenu();
        return;
    }
    // Other keys go to the base class, which ignores them so that the parent can handle them.
    QWidget::keyPressEvent(event);
}
