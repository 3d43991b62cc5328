#pragma once

#include "ui/icons.h"

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>


namespace CategoryIcons {
inline constexpr AppIcon dragIndicator{0xe945};
inline constexpr AppIcon tree{0xe97a}; // account_tree
inline constexpr AppIcon chevron{0xe5cc};
inline constexpr AppIcon schedule{0xe8b5};
inline constexpr AppIcon visibility{0xe8f4};
inline constexpr AppIcon visibilityOff{0xe8f5};
} // namespace CategoryIcons

// The grip a category row is dragged by: pressing it and moving starts the drag at once.
// It reports the pointer in global coordinates.
class CategoryDragHandle : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryDragHandle(int size, QWidget *parent = nullptr);

Q_SIGNALS:
    void dragStarted(const QPointF &globalPosition);
    void dragMoved(const QPointF &globalPosition);
    void dragEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_size;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressedAt;
};

// A square picture of a category, or its placeholder icon on the brand tint.
QWidget *makeCategoryThumbnail(const std::optional<QString> &image, int size, int radius, AppIcon placeholder);

// The name, followed by a grey "Not Available" chip while the category is shown unavailable.
QWidget *makeCategoryTitle(const QString &name, int textSize, bool shownAvailable, bool compactChip);

// A clock and a muted line of text.
QWidget *makeCategoryScheduleLine(const QString &text, int textSize);

// The availability switch, "Edit" and "Delete" of a category.
struct CategoryActions
{
    std::function<void()> toggleAvailability;
    std::function<void()> edit;
    std::function<void()> remove;
};
QWidget *makeCategoryRowActions(bool shownAvailable, const CategoryActions &actions);
