/*
 * Supplies the small parts that category cards and rows are put together from: a picture with a
 * placeholder, a title, a schedule line, action buttons and the grip for dragging. The make
 * functions return widgets without a parent, so the caller must put them in a layout or otherwise
 * own them. The grip moves nothing itself; it turns mouse events into dragStarted, dragMoved and
 * dragEnded, in that order.
 */
#include "features/categories/categorywidgets.h"

#include "ui/badgechip.h"
#include "ui/iconactionbutton.h"
#include "ui/remoteimage.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// A tinted rounded tile with its icon at 45% of the width, so a 40-pixel tile has an 18-pixel
// icon.
class ThumbnailPlaceholder : public QWidget
{
public:
    ThumbnailPlaceholder(int size, int radius, AppIcon icon)
        : m_radius(radius)
        , m_icon(icon)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.fillPath(path, AppColor::withOpacity(AppColor::brand, 0.1));
        paintIcon(painter, QRectF(rect()), m_icon, width() * 0.45, AppColor::brand);
    }

private:
    int m_radius;
    AppIcon m_icon;
};

// Cuts the loaded picture to rounded corners. While the placeholder shows, painting is left to the
// base class, as the placeholder rounds its own corners.
class RoundedImage : public RemoteImage
{
public:
    RoundedImage(QWidget *placeholder, int size, int radius)
        : RemoteImage(placeholder, size)
        , m_radius(radius)
    {
        setFixedSize(size, size);
        setBoxSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (isShowingPlaceholder()) {
            RemoteImage::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // The clip must be set before the picture is drawn, or its square corners would show.
        painter.setClipPath(path);
        paintImageCover(painter, QRectF(rect()), image());
    }

private:
    int m_radius;
};

QLabel *mutedLabel(const QString &text, int size)
{
    auto *label = new QLabel(text);
    // Plain text keeps characters such as < in the text from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(appFont(size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    return label;
}

} // namespace

CategoryDragHandle::CategoryDragHandle(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    // The widget is 8 pixels larger than its icon, which leaves a 4-pixel margin around it to
    // grab: an icon of 20 gives a 28-pixel handle.
    setFixedSize(size + 8, size + 8);
    setToolTip(QStringLiteral("Drag to reorder"));
    setCursor(Qt::OpenHandCursor);
}

void CategoryDragHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), CategoryIcons::dragIndicator, m_size, AppColor::mutedText);
}

// A press only records where the pointer is; without a move no signal is sent. Once the press is
// accepted, Qt keeps sending the moves here even when the pointer leaves the handle. Positions are
// global because the handle's own coordinates shift when its row moves.
void CategoryDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_pressedAt = event->globalPosition();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void CategoryDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    // There is no minimum distance: the first move after the press starts the drag and is then
    // also reported as dragMoved.
    if (!m_dragging) {
        m_dragging = true;
        // From where the row was taken, so that it follows the pointer from the first move.
        Q_EMIT dragStarted(m_pressedAt);
    }
    Q_EMIT dragMoved(event->globalPosition());
    event->accept();
}

// Releasing another button during a drag does not end it. dragEnded follows only a drag that was
// started, so a plain click just restores the cursor.
void CategoryDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    setCursor(Qt::OpenHandCursor);
    if (m_dragging) {
        // Cleared before the signal, so that a slot it runs finds the handle at rest.
        m_dragging = false;
        Q_EMIT dragEnded();
    }
    event->accept();
}

// Placeholder and picture get the same size and radius, so the outline stays the same when one
// replaces the other.
QWidget *makeCategoryThumbnail(const std::optional<QString> &image, int size, int radius, AppIcon placeholder)
{
    auto *thumbnail = new RoundedImage(new ThumbnailPlaceholder(size, radius, placeholder), size, radius);
    thumbnail->setSource(image);
    return thumbnail;
}

QWidget *makeCategoryTitle(const QString &name, int textSize, bool shownAvailable, bool compactChip)
{
    auto *title = new QWidget;
    auto *layout = new QHBoxLayout(title);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *label = new QLabel(name);
    label->setTextFormat(Qt::PlainText);
    // Size 16 and above is drawn at weight 600, smaller text at 500: a main category's title at 16
    // stands out from a subcategory's at 14.
    label->setFont(appFont(textSize, textSize >= 16 ? 600 : 500));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::text.name()));
    layout->addWidget(label, 0);
    if (!shownAvailable)
        layout->addWidget(new BadgeChip(QStringLiteral("Not Available"), AppColor::mutedText, compactChip));
    // Takes the spare width, so the chip stays beside the name instead of drifting to the right.
    layout->addStretch(1);
    return title;
}

QWidget *makeCategoryScheduleLine(const QString &text, int textSize)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *clock = new QLabel;
    // The icon is 2 pixels larger than the text size, so text of 10 gets a 12-pixel clock.
    clock->setPixmap(iconPixmap(CategoryIcons::schedule, textSize + 2, AppColor::mutedText, line->devicePixelRatioF()));
    layout->addWidget(clock);
    layout->addWidget(mutedLabel(text, textSize), 1);
    return line;
}

// shownAvailable changes only the toggle's icon and tooltip. Both forms run the same callback,
// which has to work out for itself which way to switch.
QWidget *makeCategoryRowActions(bool shownAvailable, const CategoryActions &actions)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *toggle = shownAvailable
                       ? new IconActionButton(CategoryIcons::visibility, QStringLiteral("Hide temporarily"))
                       : new IconActionButton(CategoryIcons::visibilityOff, QStringLiteral("Make available"));
    toggle->setOnPressed(actions.toggleAvailability);
    auto *edit = new IconActionButton(Icons::edit, QStringLiteral("Edit"));
    edit->setOnPressed(actions.edit);
    auto *remove = new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete"), true);
    remove->setOnPressed(actions.remove);
    layout->addWidget(toggle);
    layout->addWidget(edit);
    layout->addWidget(remove);
    return row;
}
