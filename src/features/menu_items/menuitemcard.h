#pragma once

#include "core/menu/menuitemlist.h"

#include <QWidget>

#include <memory>

class IconActionButton;
class MenuItemCardVeil;
struct MenuItemCardLayout;
class ReorderDragHandle;
class RemoteImage;
struct BadgePill;

// One badge of a card: its text and its pill.
struct MenuItemBadge
{
    QString label;
    QColor color;
    bool outlined = false; // dark text on an outline, no fill
};

// The badges of an item in card order: main category, subcategory, tags, the add-ons in
// effect ("+Cheese ₹40"), the diet flags other than veg, and the reason it is unavailable.
QList<MenuItemBadge> menuItemBadges(const MenuItem &item, const ItemAvailability &availability);

// One menu item in the items grid: picture, veg mark, name, price, description, badges,
// schedule and three actions. The body is painted; only the handle, the picture and the
// actions are widgets. It reports what the user asks for and changes nothing itself. Another
// card's item dropped on it asks for a reorder; only drags started by a card of this program
// are taken.
class MenuItemCard : public QWidget
{
    Q_OBJECT
public:
    explicit MenuItemCard(QWidget *parent = nullptr);
    ~MenuItemCard() override;

    // Shows item with its availability (the grid moves cards between items as it scrolls).
    void setItem(const MenuItem &item, const ItemAvailability &availability);
    const MenuItem &item() const { return m_item; }
    const ItemAvailability &availability() const { return m_availability; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The height a card of item takes at width, without building one.
    static int heightFor(const MenuItem &item, const ItemAvailability &availability, int width);

    bool isHighlighted() const { return m_highlighted; }
    bool isDragging() const { return m_dragging; }
    // 0.35 while dragged, times 0.6 while unavailable.
    qreal bodyOpacity() const;
    // The width of the floating copy: the card's width when the handle was last pressed.
    int dragWidth() const { return m_dragWidth; }
    IconActionButton *availabilityButton() const { return m_availabilityButton; }
    IconActionButton *editButton() const { return m_editButton; }
    IconActionButton *deleteButton() const { return m_deleteButton; }
    ReorderDragHandle *dragHandle() const { return m_handle; }
    RemoteImage *picture() const { return m_picture; }
    // What a drag of this card carries.
    QMimeData *dragData() const;
    // The floating copy: the body highlighted, without the handle.
    QPixmap dragPixmap() const;

    static constexpr const char *dragMimeType = "application/x-quorvane-menu-item-id";
    static constexpr int pictureDecodeWidth = 420;

Q_SIGNALS:
    void toggleAvailabilityRequested();
    void editRequested();
    void deleteRequested();
    void reorderRequested(const QString &draggedId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::optional<QString> acceptedDrag(const QDropEvent *event) const;
    void setHighlighted(bool highlighted);
    void startDrag();
    void placeChildren();
    void paintBody(QPainter &painter, int width, int height, bool highlighted) const;
    const MenuItemCardLayout &laidOut() const;
    void updateOpacity();

    MenuItem m_item;
    ItemAvailability m_availability;
    bool m_highlighted = false;
    bool m_dragging = false;
    int m_dragWidth = 320;
    RemoteImage *m_picture;
    ReorderDragHandle *m_handle;
    IconActionButton *m_availabilityButton;
    IconActionButton *m_editButton;
    IconActionButton *m_deleteButton;
    MenuItemCardVeil *m_veil;
    mutable std::unique_ptr<MenuItemCardLayout> m_laidOut;
};
