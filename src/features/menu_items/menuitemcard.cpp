/*
 * Draws a menu item's card and handles its buttons, its availability dimming and drag reordering.
 * One function, layOut, computes where everything goes from the item, its availability and a
 * width; height queries, child placement, painting and the drag preview all rest on it, so they
 * agree. The picture, handle and buttons are child widgets, while the texts, badges and lines are
 * painted by the card. The layout is kept until the size or the item changes. A drag carries the
 * item's id, and the card it is dropped on emits reorderRequested with that id.
 */
#include "features/menu_items/menuitemcard.h"

#include "core/format.h"
#include "core/privatedrag.h"
#include "features/menu_items/menuitemicons.h"
#include "features/menu_items/reorderdraghandle.h"
#include "ui/badgechip.h"
#include "ui/fieldparts.h"
#include "ui/iconactionbutton.h"
#include "ui/remoteimage.h"
#include "ui/sectioncard.h"
#include "ui/theme.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>

namespace {

constexpr int stripHeight = 4;
constexpr int inset = 16;
constexpr int badgeGap = 6;
constexpr int actionSize = 34;
constexpr int actionGap = 4;
const QColor vegGreen{0x16, 0xA3, 0x4A};
const QColor nonVegRed{0xDC, 0x26, 0x26};

// layOut measures with these fonts and paintBody draws with them; a different font in one of the
// two would make text miss the box reserved for it.
QFont nameFont() { return appFont(15, 600); }
QFont priceFont() { return appFont(15, 700); }
QFont descriptionFont() { return appFont(13); }
QFont scheduleFont() { return textStyleFont(TextStyle::bodySmall); }

// text broken into at most maxLines lines of width, the last one cut with an ellipsis.
QStringList clampedLines(const QFont &font, const QString &text, qreal width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // A single word wider than the line is broken inside the word instead of running out of the
    // box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last allowed line takes the whole remaining text, with line breaks folded into
        // spaces, and is elided if too wide. With maxLines 1 that is the text from its start. With
        // maxLines 0 the test does not match and nothing is cut; the card passes 0 only for an
        // empty description.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).simplified();
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

qreal lineHeight(const QFont &font) { return QFontMetricsF(font).lineSpacing(); }

// The lines text takes in at most two lines: one when it fits whole, else two. Measuring the
// advance alone keeps the heights of thousands of cards cheap; the lines are broken at paint.
int linesInTwo(const QFont &font, const QString &text, qreal width)
{
    return QFontMetricsF(font).horizontalAdvance(text) <= width ? 1 : 2;
}

BadgePill pillOf(const MenuItemBadge &badge)
{
    // An outlined badge ignores its own colour and takes the theme's text and outline colours.
    if (badge.outlined)
        return {AppColor::text, Qt::transparent, AppColor::outline, true};
    return {badge.color, {}, {}, true};
}

// Where everything of the body goes at one width.
struct BodyLayout
{
    QRectF picture;
    QRectF vegMark;
    QRectF nameBox;
    QString name;
    // Sizes nameBox and is also the line limit at paint time, so the drawn name cannot outgrow the
    // space kept for it.
    int nameLineCount = 1;
    QRectF price;
    QString priceText;
    QRectF description;
    QString descriptionText;
    // Stays 0 when there is no description, which then takes no space either.
    int descriptionLineCount = 0;
    QList<std::pair<QRectF, MenuItemBadge>> badges;
    QRectF scheduleIcon;
    QRectF schedule;
    qreal dividerY = 0;
    QRectF actions;
    // The full height of the widget, including the space below the box for the card's shadow.
    int height = 0;
};

// At boxHeight (taller than the card needs when a neighbour in its row is taller) the
// actions stay at the bottom.
BodyLayout layOut(const MenuItem &item, const ItemAvailability &availability, int width, int boxHeight = 0)
{
    BodyLayout body;
    // Clamped because a width under 32 would make the space between the insets negative.
    const qreal content = std::max(0, width - 2 * inset);
    // A 16:9 picture right below the strip: at width 300 it is 168.75 high, ends at 172.75, and
    // the text starts at 188.75.
    body.picture = QRectF(0, stripHeight, width, width * 9.0 / 16.0);
    qreal y = body.picture.bottom() + inset;

    body.priceText = formatMoney(item.price);
    const qreal priceWidth = QFontMetricsF(priceFont()).horizontalAdvance(body.priceText);
    // What is left beside the 16 wide mark, two gaps of 8 and the price: at width 300 with a price
    // 50 wide, 268 - 32 - 50 = 186. The price is measured first, so a long name gives way to it.
    const qreal nameWidth = std::max<qreal>(1, content - 16 - 8 - 8 - priceWidth);
    body.name = item.name;
    body.nameLineCount = linesInTwo(nameFont(), item.name, nameWidth);
    const qreal nameHeight = body.nameLineCount * lineHeight(nameFont());
    const qreal rowHeight = std::max<qreal>(16, nameHeight);
    // Centred on the first line of the name, not on the whole name block, so the mark stays at the
    // top beside a two-line name.
    body.vegMark = QRectF(inset, y + (std::min(rowHeight, lineHeight(nameFont())) - 16) / 2, 16, 16);
    body.nameBox = QRectF(inset + 16 + 8, y, nameWidth, nameHeight);
    body.price = QRectF(inset + content - priceWidth, y, priceWidth, lineHeight(priceFont()));
    y += rowHeight;

    // A missing description and one of blanks alone are treated alike: neither gets a line or a
    // gap.
    const QString description = item.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        y += 8;
        body.descriptionText = description;
        body.descriptionLineCount = linesInTwo(descriptionFont(), description, content);
        body.description = QRectF(inset, y, content, body.descriptionLineCount * lineHeight(descriptionFont()));
        y = body.description.bottom();
    }

    const QList<MenuItemBadge> badges = menuItemBadges(item, availability);
    if (!badges.isEmpty()) {
        y += 12;
        qreal x = inset;
        qreal rowBottom = y;
        for (const MenuItemBadge &badge : badges) {
            QSizeF size = pillOf(badge).sizeFor(badge.label);
            // A pill wider than the card's content is narrowed to fit it.
            size.setWidth(std::min<qreal>(size.width(), content));
            // Wraps to a new row when the pill would pass the right inset. At width 300 the limit
            // is 284: pills of 120, 100 and 80 start at 16, 142 and 248, and the third would end
            // at 328, so it moves down. The x > inset test keeps the first pill of a row in place,
            // or a full-width one could leave an empty row.
            if (x > inset && x + size.width() > inset + content) {
                x = inset;
                y = rowBottom + badgeGap;
            }
            body.badges.append({QRectF(QPointF(x, y), size), badge});
            x += size.width() + badgeGap;
            // Follows the tallest pill so far, so the next row clears it.
            rowBottom = std::max(rowBottom, y + size.height());
        }
        y = rowBottom;
    }

    y += 10;
    const qreal scheduleHeight = std::max<qreal>(13, lineHeight(scheduleFont()));
    body.scheduleIcon = QRectF(inset, y + (scheduleHeight - 13) / 2, 13, 13);
    body.schedule = QRectF(inset + 13 + 6, y, content - 19, scheduleHeight);
    y += scheduleHeight;
    body.dividerY = y + 10;
    y += 20;
    // Three buttons and two gaps, 3 * 34 + 2 * 4 = 110, set against the right inset. placeChildren
    // steps through them with the same constants.
    const qreal actionsWidth = 3 * actionSize + 2 * actionGap;
    body.actions = QRectF(inset + content - actionsWidth, y, actionsWidth, actionSize);
    // Rounded up so that the fractional heights above do not cut off the bottom row.
    body.height = qCeil(y + actionSize + inset) + cardShadowSpace;
    // Extra height opens up above the divider, and only the divider and the actions move: a
    // natural height of 400 in a box of 430 shifts both by 30. A box smaller than the natural
    // height is ignored.
    if (boxHeight > body.height) {
        const int extra = boxHeight - body.height;
        body.dividerY += extra;
        body.actions.translate(0, extra);
        body.height = boxHeight;
    }
    return body;
}

void paintVegMark(QPainter &painter, const QRectF &rect, bool isVeg)
{
    const QColor color = isVeg ? vegGreen : nonVegRed;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's 1.5 width, so the stroke stays inside rect.
    painter.drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(rect.adjusted(3 + 1.5, 3 + 1.5, -3 - 1.5, -3 - 1.5));
    painter.restore();
}

// The picture's stand-in: a soft diagonal gradient with the menu icon.
class ItemImagePlaceholder final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0xEE, 0xF1, 0xF6));
        gradient.setColorAt(1, QColor(0xDF, 0xE8, 0xED));
        painter.fillRect(rect(), gradient);
        paintIcon(painter, QRectF(rect()), MenuItemIcons::restaurantMenu, 32,
                  AppColor::withOpacity(AppColor::mutedText, 0.4));
    }
};

} // namespace

// The card's layout at its current size, kept between paints: laying the texts and badges out
// again at every paint would cost more than drawing them.
struct MenuItemCardLayout
{
    // The size the body was laid out for. laidOut() compares nothing else, so a change of the item
    // has to drop the kept layout itself.
    QSize size;
    BodyLayout body;
};

// Dims the card and its children alike, as though they were drawn at an opacity over the
// page's background. An opacity effect would draw the whole card again into a picture at
// every paint, which scrolling a long grid cannot afford.
class MenuItemCardVeil final : public QWidget
{
public:
    explicit MenuItemCardVeil(QWidget *parent)
        : QWidget(parent)
    {
        // The veil lies above the buttons and the handle, so clicks must pass through it to reach
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        // At full opacity the veil is hidden and costs no painting.
        setVisible(!qFuzzyCompare(opacity, 1.0));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The background covers the card with the remaining share: a card at opacity 0.6 gets the
        // page's colour at 0.4 on top.
        painter.fillRect(rect(), AppColor::withOpacity(AppColor::pageBackground, 1 - m_opacity));
    }

private:
    qreal m_opacity = 1;
};

// The order here is the order on the card. layOut calls this too, so a badge added here can add a
// row and change the card's height.
QList<MenuItemBadge> menuItemBadges(const MenuItem &item, const ItemAvailability &availability)
{
    QList<MenuItemBadge> badges;
    if (item.mainCategoryName)
        badges.append({*item.mainCategoryName, AppColor::mutedText});
    if (item.categoryName)
        badges.append({*item.categoryName, AppColor::text, true});
    for (const MenuTag &tag : item.tags)
        badges.append({tag.name, parseHexColor(tag.color)});
    // The effective add-ons, when there are any, replace the item's own list; the two are not
    // merged.
    for (const AddOn &addOn : item.effectiveAddOns.isEmpty() ? item.addOns : item.effectiveAddOns)
        badges.append({u'+' + addOn.name + u' ' + formatMoney(addOn.price), AppColor::text, true});
    if (item.isJain)
        badges.append({QStringLiteral("Jain"), QColor(0xB4, 0x53, 0x09)});
    if (item.isVegan)
        badges.append({QStringLiteral("Vegan"), QColor(0x05, 0x96, 0x69)});
    if (item.isHalfJain)
        badges.append({QStringLiteral("Half Jain"), QColor(0xEA, 0x58, 0x0C)});
    if (!availability.available)
        badges.append({availability.reason, AppColor::error});
    return badges;
}

MenuItemCard::MenuItemCard(QWidget *parent)
    : QWidget(parent)
    , m_picture(new RemoteImage(new ItemImagePlaceholder, pictureDecodeWidth, this))
    , m_handle(new ReorderDragHandle(this))
    , m_availabilityButton(new IconActionButton(FieldIcons::visibility, QStringLiteral("Hide temporarily"), false, this))
    , m_editButton(new IconActionButton(Icons::edit, QStringLiteral("Edit"), false, this))
    , m_deleteButton(new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete"), true, this))
    , m_veil(new MenuItemCardVeil(this))
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_availabilityButton->setOnPressed([this] { Q_EMIT toggleAvailabilityRequested(); });
    m_editButton->setOnPressed([this] { Q_EMIT editRequested(); });
    m_deleteButton->setOnPressed([this] { Q_EMIT deleteRequested(); });
    m_handle->setProperty("atlasOptOut", QStringLiteral("the drag handle sits on the picture's corner on purpose"));
    m_veil->setProperty("atlasOptOut", QStringLiteral("the veil lies over the whole card to dim it, on purpose"));
    // The width is noted when the pointer goes down, for the preview that dragPixmap draws later;
    // a width of 0 leaves the earlier value.
    connect(m_handle, &ReorderDragHandle::pointerDown, this, [this] { m_dragWidth = width() > 0 ? width() : m_dragWidth; });
    connect(m_handle, &ReorderDragHandle::dragRequested, this, &MenuItemCard::startDrag);
}

MenuItemCard::~MenuItemCard() = default;

void MenuItemCard::setItem(const MenuItem &item, const ItemAvailability &availability)
{
    // Hidden by hand (isAvailable false) is what the button undoes; a closed parent is not.
    const bool wasHiddenByHand = m_item.availability.isAvailable == false;
    m_item = item;
    m_availability = availability;
    // The new item may need a different layout at the same size, which laidOut() would not notice.
    // This must come before placeChildren reads the layout.
    m_laidOut.reset();
    m_picture->setSource(item.image);
    const bool hiddenByHand = item.availability.isAvailable == false;
    if (hiddenByHand != wasHiddenByHand) {
        // The icon, the tooltip text and the handler belong to one button, so a changed state gets
        // a new one. A child added to a parent already on screen stays hidden until shown, hence
        // show(). placeChildren below moves it into place and raises the veil above it again.
        delete m_availabilityButton;
        m_availabilityButton = new IconActionButton(hiddenByHand ? FieldIcons::visibilityOff : FieldIcons::visibility,
                                                    hiddenByHand ? QStringLiteral("Make available")
                                                                 : QStringLiteral("Hide temporarily"),
                                                    false, this);
        m_availabilityButton->setOnPressed([this] { Q_EMIT toggleAvailabilityRequested(); });
        m_availabilityButton->show();
    }
    setAccessibleName(item.name);
    updateOpacity();
    placeChildren();
    // Texts and badges may have changed the height, so the parent layout has to ask again.
    updateGeometry();
    update();
}

qreal MenuItemCard::bodyOpacity() const
{
    // The two dimmings multiply: an unavailable card being dragged is drawn at 0.35 * 0.6 = 0.21.
    return (m_dragging ? 0.35 : 1.0) * (m_availability.available ? 1.0 : 0.6);
}

void MenuItemCard::updateOpacity()
{
    // The picture and the buttons are widgets: a veil over them all dims them with the body.
    m_veil->setOpacity(bodyOpacity());
}

int MenuItemCard::heightForWidth(int width) const
{
    return heightFor(m_item, m_availability, width);
}

int MenuItemCard::heightFor(const MenuItem &item, const ItemAvailability &availability, int width)
{
    // Static and without a box height, so it gives the natural height of an item even where no
    // card exists for it.
    return layOut(item, availability, width).height;
}

QMimeData *MenuItemCard::dragData() const
{
    // A drop from another program is never taken for a reorder.
    return privateDragData(dragMimeType, m_item.id);
}

QPixmap MenuItemCard::dragPixmap() const
{
    const int height = heightFor(m_item, m_availability, m_dragWidth);
    const qreal ratio = devicePixelRatioF();
    // The pixmap has physical pixels, while the ratio set next lets the painter work in the card's
    // own units.
    QPixmap pixmap(QSize(m_dragWidth, height) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintBody(painter, m_dragWidth, height, true);
    const BodyLayout body = layOut(m_item, m_availability, m_dragWidth);
    // The picture is a child widget that paintBody does not draw, so it is grabbed separately. The
    // buttons, the handle and the veil stay out of the preview.
    painter.drawPixmap(body.picture.toRect(), m_picture->grab());
    return pixmap;
}

std::optional<QString> MenuItemCard::acceptedDrag(const QDropEvent *event) const
{
    const std::optional<QString> id = privateDragText(event->mimeData(), dragMimeType);
    // A card does not accept itself: dropping it on its own place would reorder nothing.
    if (!id || id->isEmpty() || *id == m_item.id)
        return std::nullopt;
    return id;
}

void MenuItemCard::dragEnterEvent(QDragEnterEvent *event)
{
    if (!acceptedDrag(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setHighlighted(true);
}

void MenuItemCard::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptedDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MenuItemCard::dragLeaveEvent(QDragLeaveEvent *)
{
    setHighlighted(false);
}

void MenuItemCard::dropEvent(QDropEvent *event)
{
    // A drop comes without a leave event, so the highlight is cleared here, even if the drop is
    // then refused.
    setHighlighted(false);
    const std::optional<QString> dragged = acceptedDrag(event);
    if (!dragged) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Emitted last, so nothing here touches the card after the receiver has acted on the new
    // order.
    Q_EMIT reorderRequested(*dragged);
}

void MenuItemCard::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void MenuItemCard::startDrag()
{
    m_dragging = true;
    updateOpacity();
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData());
    drag->setPixmap(dragPixmap());
    // The pointer holds the preview near its top left corner, where the handle sits on the card.
    drag->setHotSpot(QPoint(24, 24));
    // exec() runs an event loop until the drop, and the card may be deleted in the meantime; the
    // weak pointer tells whether its members may still be touched.
    QPointer<MenuItemCard> self(this);
    drag->exec(Qt::MoveAction);
    if (!self)
        return;
    m_dragging = false;
    updateOpacity();
}

void MenuItemCard::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void MenuItemCard::placeChildren()
{
    const BodyLayout &body = laidOut().body;
    // Grown to whole pixels, so no gap shows at the edge of a picture with a fractional height.
    m_picture->setGeometry(body.picture.toAlignedRect());
    m_handle->move(8, stripHeight + 8);
    const QPoint actions = body.actions.topLeft().toPoint();
    m_availabilityButton->move(actions);
    m_editButton->move(actions + QPoint(actionSize + actionGap, 0));
    m_deleteButton->move(actions + QPoint(2 * (actionSize + actionGap), 0));
    // The order matters: the handle goes above the picture, then the veil above everything, the
    // handle included.
    m_handle->raise();
    m_veil->setGeometry(rect());
    m_veil->raise();
}

void MenuItemCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBody(painter, width(), height(), m_highlighted);
}

const MenuItemCardLayout &MenuItemCard::laidOut() const
{
    // Laid out with the real height, so a card stretched to its row's height gets its actions at
    // the bottom. The returned reference holds until the next reset or change of size.
    if (!m_laidOut || m_laidOut->size != size())
        m_laidOut.reset(new MenuItemCardLayout{size(), layOut(m_item, m_availability, width(), height())});
    return *m_laidOut;
}

void MenuItemCard::paintBody(QPainter &painter, int width, int height, bool highlighted) const
{
    // The usual paint reuses the kept layout; the drag preview, whose size may differ, gets one of
    // its own without disturbing it.
    const BodyLayout body = width == this->width() && height == this->height() ? laidOut().body
                                                                                : layOut(m_item, m_availability, width, height);
    const QRectF box(0, 0, width, body.height);
    paintCardDecoration(painter, box, highlighted ? 2 : 1, highlighted ? AppColor::brand : AppColor::outline);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(box.adjusted(0, 0, 0, -cardShadowSpace), 12, 12);
    // The clip rounds the upper corners of the strip to the card's radius of 12; it is lifted
    // again before the texts are drawn.
    painter.setClipPath(clip);
    painter.fillRect(QRectF(0, 0, width, stripHeight), AppColor::brand);
    painter.setClipping(false);

    paintVegMark(painter, body.vegMark, m_item.isVeg);
    painter.setFont(nameFont());
    painter.setPen(AppColor::text);
    // Lines are broken here, at paint time, with the width and line count that layOut reserved.
    const QStringList nameLines = clampedLines(nameFont(), body.name, body.nameBox.width(), body.nameLineCount);
    for (int i = 0; i < nameLines.size(); ++i) {
        const QRectF line(body.nameBox.left(), body.nameBox.top() + i * lineHeight(nameFont()), body.nameBox.width(),
                          lineHeight(nameFont()));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, nameLines[i]);
    }
    painter.setFont(priceFont());
    painter.setPen(AppColor::brand);
    painter.drawText(body.price, Qt::AlignRight | Qt::AlignVCenter, body.priceText);

    painter.setFont(descriptionFont());
    painter.setPen(AppColor::mutedText);
    const QStringList descriptionLines =
        clampedLines(descriptionFont(), body.descriptionText, body.description.width(), body.descriptionLineCount);
    for (int i = 0; i < descriptionLines.size(); ++i) {
        const QRectF line(body.description.left(), body.description.top() + i * lineHeight(descriptionFont()),
                          body.description.width(), lineHeight(descriptionFont()));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, descriptionLines[i]);
    }

    for (const auto &[rect, badge] : body.badges)
        pillOf(badge).paint(painter, rect, badge.label);

    paintIcon(painter, body.scheduleIcon, FieldIcons::schedule, 13, AppColor::mutedText);
    painter.setFont(scheduleFont());
    painter.setPen(textStyleColor(TextStyle::bodySmall));
    // The schedule has one line, so a long label ends in an ellipsis.
    painter.drawText(body.schedule, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(itemScheduleLabel(m_item.availability), Qt::ElideRight,
                                                      int(body.schedule.width())));
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawLine(QPointF(inset, body.dividerY + 0.5), QPointF(width - inset, body.dividerY + 0.5));
    painter.restore();
}
