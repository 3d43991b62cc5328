#pragma once

#include <QWidget>

class NavSidebar;
class QVariantAnimation;

// Holds the sidebar beside the page in a wide window: 256 wide, or 64 when collapsed, with
// the width animated between the two. The sidebar inside keeps the final width from the
// start (255 or 63, the last pixel being the border), so its content does not reflow while
// the box slides; what does not fit yet is clipped.
class SidebarBox final : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarBox(NavSidebar *sidebar, QWidget *parent = nullptr);

    void setCollapsed(bool collapsed);
    // The width the box is heading to (256 or 64).
    int targetWidth() const;

    static constexpr int expandedWidth = 256;
    static constexpr int collapsedWidth = 64;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSidebar();

    NavSidebar *m_sidebar;
    QVariantAnimation *m_animation;
    bool m_collapsed = false;
};
