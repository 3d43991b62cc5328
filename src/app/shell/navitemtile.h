#pragma once

#include "app/router/routes.h"
#include "app/shell/shellbuttons.h"

// One sidebar entry: the item's icon and label, the current page marked in the brand colour,
// the pending count as a pill (expanded) or a badge on the icon (collapsed). Painted in one
// pass so a count change repaints only this tile.
class NavItemTile final : public ShellButton
{
    Q_OBJECT
public:
    explicit NavItemTile(NavItem item, QWidget *parent = nullptr);

    const NavItem &item() const { return m_item; }

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setCount(int count);
    int count() const { return m_count; }
    // Collapsed: the icon alone, centred, with the label as its tooltip.
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }

    // The texts on screen: the pill's (expanded) and the icon badge's (collapsed); empty when
    // not shown.
    QString pillText() const;
    QString badgeText() const;
    QColor foreground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int tileHeight = 38;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    NavItem m_item;
    bool m_selected = false;
    int m_count = 0;
    bool m_collapsed = false;
};
