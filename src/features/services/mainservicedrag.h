#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class QDropEvent;
class QMimeData;
class QVariantAnimation;

// Moving a main service's card: the handle on the card starts a drag that carries the key,
// and the cell around each card takes the drop.

// The type of a dragged main-service key.
inline constexpr char mainServiceKeyMimeType[] = "application/x-quorvane-main-service-key";

// The data of a drag of key, taken only by this program (see privateDragData).
QMimeData *mainServiceDragData(const QString &key);
// The key that data carries when it comes from mainServiceDragData of this run.
std::optional<QString> draggedMainServiceKey(const QMimeData *data);

// The drag handle of a card: a grey drag indicator with a grab pointer. While its drag runs
// it stays in place at 30 % and a raised chip with the label follows the pointer.
class MainServiceDragHandle : public QWidget
{
    Q_OBJECT
public:
    MainServiceDragHandle(const QString &key, const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {24, 24}; }
    // The picture under the pointer while dragging.
    QPixmap dragChip() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void startDrag();

    QString m_key;
    QString m_label;
    std::optional<QPoint> m_pressedAt;
    qreal m_opacity = 1;
};

// One cell of the catalogue's grid: it holds a card and takes a dragged main service other
// than its own, outlined in the brand colour while one hovers over it.
class MainServiceDropCell : public QWidget
{
    Q_OBJECT
public:
    MainServiceDropCell(const QString &key, QWidget *content, QWidget *parent = nullptr);

    const QString &key() const { return m_key; }
    QWidget *content() const { return m_content; }
    bool isHighlighted() const { return m_highlighted; }

    static constexpr int borderWidth = 2;

Q_SIGNALS:
    void dropped(const QString &draggedKey);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool accepts(const QDropEvent *event) const;
    std::optional<QString> draggedKey(const QDropEvent *event) const;
    void setHighlighted(bool highlighted);

    QString m_key;
    QWidget *m_content;
    bool m_highlighted = false;
    QVariantAnimation *m_fade;
};
