/*
 * Draws a select field and its popup menu by hand. AppDropdown holds the items, value, error and
 * open state; DropdownBox reads them while painting and sends clicks and keys to openMenu, which
 * builds a DropdownMenu around a DropdownMenuPanel with its own copies of the items and value. A
 * choice travels back as chosen from the panel, then finished from the menu as it hides, then the
 * callback on a later turn of the event loop. The field does not store the choice: its label
 * changes when the owner calls setValue. Setters that affect the look end in refresh, which
 * updates the box and the layout.
 */
#include "ui/appdropdown.h"

#include "platform/windowcompositing.h"
#include "ui/fieldparts.h"
#include "ui/focusring.h"
#include "ui/theme.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int boxPadding = 12;
constexpr qreal boxRadius = 10;
constexpr int gap = 8;
constexpr int chevronSize = 18;
constexpr int leadingSize = 14;
constexpr int menuGap = 4;
constexpr int menuPadding = 4;
constexpr int entryHeight = 36;
constexpr int entryPadding = 8;
constexpr int checkSlot = 22;
constexpr int shadowMargin = 10;
constexpr int minMenuCap = 220;
constexpr qreal disabledOpacity = 0.55;

const QColor disabledFill{0xEE, 0xF1, 0xF6};
const QColor hoverBorder{0xD0, 0xD5, 0xDD};
const QColor restBorder{0xD3, 0xDA, 0xE3};

constexpr int swatchSize = 12;
constexpr int swatchGap = 2;

// The space an item's icon and swatches take before its label.
int leadingWidth(const AppDropdownItem &item)
{
    // Must add up to what paintLeading advances by, or the menu is measured wrongly. An icon with
    // three swatches takes 14 + 8, then 3 * 14 - 2 + 8, 70 pixels together; the gap after the last
    // swatch is swapped for the wider one before the label.
    int width = item.leading.isNull() ? 0 : leadingSize + gap;
    if (!item.swatches.isEmpty())
        width += int(item.swatches.size()) * (swatchSize + swatchGap) - swatchGap + gap;
    return width;
}

// Paints the item's icon and swatches from x; gives where the label starts.
qreal paintLeading(QPainter &painter, const AppDropdownItem &item, qreal x, qreal midY, const QColor &iconColor)
{
    if (!item.leading.isNull()) {
        paintIcon(painter, QRectF(x, midY - leadingSize / 2.0, leadingSize, leadingSize), item.leading, leadingSize,
                  iconColor);
        x += leadingSize + gap;
    }
    if (item.swatches.isEmpty())
        return x;
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, 26), 1));
    for (const QColor &color : item.swatches) {
        painter.setBrush(color);
        // The half-pixel inset and the size less one keep the 1 pixel outline inside the 12 pixel
        // swatch.
        painter.drawEllipse(QRectF(x + 0.5, midY - swatchSize / 2.0 + 0.5, swatchSize - 1, swatchSize - 1));
        x += swatchSize + swatchGap;
    }
    painter.restore();
    return x - swatchGap + gap;
}

} // namespace

int dropdownMenuWidth(int fieldWidth, int naturalWidth)
{
    // The upper bound is raised to the field's width so that it is never below the lower one,
    // which std::clamp requires. A field of 160 with entries wanting 300 gives 220; a field of 300
    // gives 300 whatever the entries want.
    return std::clamp(naturalWidth, fieldWidth, std::max(fieldWidth, minMenuCap));
}

// The box of the field: draws the selected label, the placeholder and the chevron, and turns
// clicks and keys into opening the menu.
class DropdownBox : public QWidget
{
public:
    explicit DropdownBox(AppDropdown *dropdown)
        : QWidget(dropdown)
        , m_dropdown(dropdown)
        , m_ring(new FocusRingEffect(this))
    {
        setAttribute(Qt::WA_Hover);
        setGraphicsEffect(m_ring);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Brings height, cursor, focus policy and ring in line with the field's state. A field without
    // a callback takes no focus, so Tab passes it by.
    void refresh()
    {
        setFixedHeight(m_dropdown->m_height);
        const bool interactive = m_dropdown->isInteractive();
        setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
        if (m_dropdown->m_open)
            m_ring->setRing(AppColor::withOpacity(AppColor::brand, 0.12), 3, boxRadius);
        else
            m_ring->clearRing();
        update();
    }

    QSize sizeHint() const override { return {240, m_dropdown->m_height}; }
    QSize minimumSizeHint() const override { return {2 * boxPadding + chevronSize + gap + 24, m_dropdown->m_height}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = m_dropdown->borderWidth();
        // A stroke is centred on its path, so the shape is inset by half the border, 0.75 for a
        // border of 1.5, which keeps the stroke inside the widget.
        const QRectF shape = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        QPainterPath path;
        path.addRoundedRect(shape, boxRadius, boxRadius);
        painter.fillPath(path, m_dropdown->fillColor());
        painter.setPen(QPen(m_dropdown->borderColor(), border));
        painter.drawPath(path);

        // Set after the box is drawn, so that the content fades but the fill and border keep their
        // full colours.
        if (!m_dropdown->isInteractive())
            painter.setOpacity(disabledOpacity);
        const QRectF inner = QRectF(rect()).adjusted(boxPadding, 0, -boxPadding, 0);
        const qreal midY = inner.center().y();
        qreal x = inner.left();
        const int selected = m_dropdown->selectedIndex();
        if (selected >= 0)
            x = paintLeading(painter, m_dropdown->m_items[selected], x, midY, AppColor::text);
        const qreal chevronLeft = inner.right() - chevronSize;
        painter.setFont(appFont(14));
        painter.setPen(selected >= 0 ? AppColor::text : AppColor::mutedText);
        // In a 240 wide box without leading parts the text runs from 12 to 202: the chevron starts
        // at 210, less the gap. Many swatches could push x past that, hence the floor of zero.
        const QRectF textRect(x, inner.top(), std::max(0.0, chevronLeft - gap - x), inner.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_dropdown->shownText(), Qt::ElideRight, int(textRect.width())));

        painter.save();
        // The origin moves to the chevron's middle so that it turns about itself; m_chevronTurn at
        // 0.5 is a quarter turn.
        painter.translate(chevronLeft + chevronSize / 2.0, midY);
        painter.rotate(180 * m_dropdown->m_chevronTurn);
        paintIcon(painter, QRectF(-chevronSize / 2.0, -chevronSize / 2.0, chevronSize, chevronSize), Icons::expandMore,
                  chevronSize, AppColor::mutedText);
        painter.restore();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_dropdown->openMenu();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            m_dropdown->openMenu();
            return;
        default:
            QWidget::keyPressEvent(event);
        }
    }

    void enterEvent(QEnterEvent *event) override
    {
        m_dropdown->setHovered(true);
        QWidget::enterEvent(event);
    }

    void leaveEvent(QEvent *event) override
    {
        m_dropdown->setHovered(false);
        QWidget::leaveEvent(event);
    }

    // borderColor and borderWidth ask this box for focus, so a focus change needs a repaint.
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    AppDropdown *m_dropdown;
    FocusRingEffect *m_ring;
};

// The entries of an open menu, painted in one widget; the keyboard moves a highlight.
class DropdownMenuPanel : public QWidget
{
    Q_OBJECT
public:
    DropdownMenuPanel(QList<AppDropdownItem> items, QVariant value, QWidget *parent)
        : QWidget(parent)
        , m_items(std::move(items))
        , m_value(std::move(value))
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // With duplicates the last enabled match is highlighted. A disabled or missing value
        // leaves -1, and the first arrow key then starts from an end of the list.
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items[i].value == m_value && m_items[i].enabled)
                m_highlight = i;
        }
    }

    int naturalWidth() const
    {
        int widest = 0;
        for (const AppDropdownItem &item : m_items) {
            const bool selected = item.value == m_value;
            // Measured in the weight the entry is painted with, as the weight changes the text's
            // width. A 100 pixel label without leading parts gives 22 + 100 + 16 + 8 + 2 = 148; at
            // that width painting leaves 102 for the text, so it is not elided.
            int width = checkSlot + QFontMetrics(appFont(14, selected ? 500 : 400)).horizontalAdvance(item.label);
            width += leadingWidth(item);
            widest = std::max(widest, width);
        }
        return widest + 2 * entryPadding + 2 * menuPadding + 2;
    }

    QSize sizeHint() const override { return {naturalWidth(), int(m_items.size()) * entryHeight + 2 * menuPadding}; }

Q_SIGNALS:
    void chosen(const QVariant &value);
    void dismissed();

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
        painter.fillPath(path, AppColor::surface);
        painter.setPen(QPen(AppColor::outline, 1));
        painter.drawPath(path);

        for (int i = 0; i < m_items.size(); ++i) {
            const AppDropdownItem &item = m_items[i];
            const QRectF row = entryRect(i);
            if (i == m_highlight && item.enabled) {
                QPainterPath highlight;
                highlight.addRoundedRect(row, 6, 6);
                painter.fillPath(highlight, AppColor::withOpacity(AppColor::brand, 0.08));
            }
            const bool selected = item.value == m_value;
            const QColor color = item.enabled ? AppColor::text : AppColor::mutedText;
            qreal x = row.left() + entryPadding;
            const qreal midY = row.center().y();
            if (selected)
                paintIcon(painter, QRectF(x, midY - 8, 16, 16), Icons::check, 16, AppColor::brand);
            x += checkSlot;
            x = paintLeading(painter, item, x, midY, color);
            painter.setFont(appFont(14, selected ? 500 : 400));
            painter.setPen(color);
            const QRectF text(x, row.top(), row.right() - entryPadding - x, row.height());
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(item.label, Qt::ElideRight, int(text.width())));
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override { setHighlight(entryAt(event->position().toPoint())); }

    // A choice is made on release, so the pointer can still slide to another entry after the
    // press. Releasing on the padding or on a disabled entry chooses nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int index = entryAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0 && m_items[index].enabled)
            Q_EMIT chosen(m_items[index].value);
    }

    void leaveEvent(QEvent *) override { setHighlight(-1); }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Down: moveHighlight(1); return;
        case Qt::Key_Up: moveHighlight(-1); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (m_highlight >= 0 && m_items[m_highlight].enabled)
                Q_EMIT chosen(m_items[m_highlight].value);
            return;
        case Qt::Key_Escape: Q_EMIT dismissed(); return;
        default: QWidget::keyPressEvent(event);
        }
    }

private:
    QRectF entryRect(int index) const
    {
        return QRectF(menuPadding, menuPadding + index * entryHeight, width() - 2 * menuPadding, entryHeight);
    }

    int entryAt(const QPoint &point) const
    {
        for (int i = 0; i < m_items.size(); ++i) {
            // Rows share their edges and QRectF::contains counts edges as inside, so at y = 40
            // both row 0 and row 1 match and the first wins.
            if (entryRect(i).contains(point))
                return i;
        }
        return -1;
    }

    void setHighlight(int index)
    {
        // A disabled entry counts as no entry, so hovering it clears the highlight.
        if (index >= 0 && !m_items[index].enabled)
            index = -1;
        if (index == m_highlight)
            return;
        m_highlight = index;
        update();
    }

    // Steps until it meets an enabled entry, wrapping at both ends: with four entries, (3 + 1 + 4)
    // % 4 is 0 and (0 - 1 + 4) % 4 is 3. Adding count keeps the modulo from going negative.
    // Without a highlight, Down starts at the first entry and Up at the last. At most count tries
    // are made, so a menu of disabled entries ends the loop with nothing changed.
    void moveHighlight(int step)
    {
        const int count = int(m_items.size());
        int index = m_highlight;
        for (int tries = 0; tries < count; ++tries) {
            index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
            if (m_items[index].enabled) {
                setHighlight(index);
                return;
            }
        }
    }

    QList<AppDropdownItem> m_items;
    QVariant m_value;
    int m_highlight = -1;
};

// The popup window around the panel, with room for its shadow. It reports once, when it
// goes away, whether an item was chosen, so that a chosen "none" is told apart from a
// dismissal.
class DropdownMenu : public QWidget
{
    Q_OBJECT
public:
    DropdownMenu(const QList<AppDropdownItem> &items, const QVariant &value, QWidget *parent)
        : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
        , m_panel(new DropdownMenuPanel(items, value, this))
        // Without a compositor a translucent margin would show black: then there is no shadow.
        , m_margin(translucentWindowsCompose() ? shadowMargin : 0)
    {
        // The menu frees itself once closed, after which the field's QPointer to it reads null.
        setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(m_margin, m_margin, m_margin, m_margin);
        layout->addWidget(m_panel);
        if (m_margin > 0) {
            setAttribute(Qt::WA_TranslucentBackground);
            auto *shadow = new QGraphicsDropShadowEffect(m_panel);
            shadow->setBlurRadius(12);
            shadow->setOffset(0, 3);
            shadow->setColor(QColor(0, 0, 0, 66));
            m_panel->setGraphicsEffect(shadow);
        }
        connect(m_panel, &DropdownMenuPanel::chosen, this, [this](const QVariant &value) {
            // Both members are stored before close, because closing hides the window at once and
            // hideEvent then reports what they hold.
            m_chosen = true;
            m_value = value;
            close();
        });
        connect(m_panel, &DropdownMenuPanel::dismissed, this, &QWidget::close);
    }

    int naturalWidth() const { return m_panel->naturalWidth(); }
    int panelHeight() const { return m_panel->sizeHint().height(); }
    // Places the panel (not the shadow margin) at rect, in global coordinates.
    void place(const QRect &panelRect)
    {
        // The layout's margins bring the panel back to panelRect. With a margin of 10, a panel at
        // 100, 200 of 220 by 116 gives a window at 90, 190 of 240 by 136.
        setGeometry(panelRect.adjusted(-m_margin, -m_margin, m_margin, m_margin));
    }
    void focusPanel() { m_panel->setFocus(Qt::PopupFocusReason); }

Q_SIGNALS:
    void finished(bool chosen, const QVariant &value);

protected:
    // Hiding is the common end of a choice, Escape and a click outside the popup, so the report is
    // made here; m_reported holds it to one even if the window hides again.
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        if (m_reported)
            return;
        m_reported = true;
        Q_EMIT finished(m_chosen, m_value);
    }

private:
    DropdownMenuPanel *m_panel;
    int m_margin;
    bool m_chosen = false;
    bool m_reported = false;
    QVariant m_value;
};

AppDropdown::AppDropdown(QWidget *parent)
    : QWidget(parent)
    , m_placeholder(QStringLiteral("Select…"))
    , m_box(new DropdownBox(this))
    , m_errorLabel(makeFieldErrorLabel(this))
    , m_chevron(new QVariantAnimation(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_box);
    m_errorLabel->setContentsMargins(2, 6, 0, 0);
    layout->addWidget(m_errorLabel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_box);

    m_chevron->setDuration(150);
    connect(m_chevron, &QVariantAnimation::valueChanged, this, [this](const QVariant &turn) {
        m_chevronTurn = turn.toReal();
        m_box->update();
    });
    refresh();
}

AppDropdown::~AppDropdown() = default;

void AppDropdown::setItems(QList<AppDropdownItem> items)
{
    m_items = std::move(items);
    refresh();
}

void AppDropdown::setValue(const QVariant &value)
{
    // An invalid value means "none", so validity is compared as well as equality; selectedIndex
    // and openMenu use the same test. Setting the current value again keeps a shown error. The
    // callback is not called from here, so an owner can call setValue from within it.
    if (value == m_value && value.isValid() == m_value.isValid())
        return;
    m_value = value;
    // A new value is a new field: a message about the old one no longer applies.
    m_error.clear();
    showFieldError(m_errorLabel, m_error);
    refresh();
}

void AppDropdown::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
    refresh();
}

void AppDropdown::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    refresh();
}

void AppDropdown::setValidator(Validator validator)
{
    m_validator = std::move(validator);
}

void AppDropdown::setFieldHeight(int height)
{
    m_height = height;
    refresh();
}

bool AppDropdown::validate()
{
    // Without a validator the message is empty, which clears an earlier one and passes.
    m_error = m_validator ? m_validator(m_value) : QString();
    showFieldError(m_errorLabel, m_error);
    refresh();
    return m_error.isEmpty();
}

int AppDropdown::selectedIndex() const
{
    // Searched from the end, so the last duplicate wins: values 1, 2, 2 with a current value of 2
    // give index 2. Disabled items are found too, so their label can be shown.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (m_items[i].value == m_value && m_items[i].value.isValid() == m_value.isValid())
            return int(i);
    }
    return -1;
}

QString AppDropdown::shownText() const
{
    const int selected = selectedIndex();
    return selected >= 0 ? m_items[selected].label : m_placeholder;
}

// The first match wins: an error outranks open or focused, which outranks hover. m_open is tested
// beside focus because the open menu's panel takes the keyboard focus.
QColor AppDropdown::borderColor() const
{
    if (!m_error.isEmpty())
        return AppColor::error;
    if (m_open || m_box->hasFocus())
        return AppColor::brand;
    if (m_hovered && isInteractive())
        return hoverBorder;
    return restBorder;
}

qreal AppDropdown::borderWidth() const
{
    if (m_error.isEmpty() && (m_open || m_box->hasFocus()))
        return 1.5;
    return 1;
}

QColor AppDropdown::fillColor() const
{
    return isInteractive() ? AppColor::surface : disabledFill;
}

void AppDropdown::openMenu()
{
    if (!isInteractive() || m_items.isEmpty() || m_open)
        return;
    auto *menu = new DropdownMenu(m_items, m_value, this);
    const QPoint anchor = m_box->mapToGlobal(QPoint(0, m_box->height() + menuGap));
    const int width = dropdownMenuWidth(m_box->width(), menu->naturalWidth());
    // Keep the menu inside the window (the overlay menus are shown over) where it fits.
    const QRect overlay(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    // QRect::right is one less than the true edge, hence the + 1. In an 800 wide window at 0, a
    // 220 wide menu anchored at 700 moves to 580. The left limit is applied last, so a menu wider
    // than the window starts at its left edge.
    const int x = std::max(overlay.left(), std::min(anchor.x(), overlay.right() + 1 - width));
    menu->place(QRect(QPoint(x, anchor.y()), QSize(width, menu->panelHeight())));
    // The callback that was set when the menu opened is the one a choice reports to.
    const OnChanged onChanged = m_onChanged;
    // Connected before show, so that no hide goes unreported. The timer inside is bound to this
    // field: if the field is destroyed first, the callback is dropped.
    connect(menu, &DropdownMenu::finished, this, [this, onChanged](bool chosen, const QVariant &value) {
        // A dismissal arrives here too, so the field is closed before anything is decided. The
        // choice is compared with the value held now, not the one at opening.
        setOpen(false);
        if (!chosen || (value == m_value && value.isValid() == m_value.isValid()))
            return;
        // Reported once the menu's own event handling is over: the page may replace, and so
        // delete, this field and its menu from the callback.
        QTimer::singleShot(0, this, [onChanged, value] { onChanged(value); });
    });
    m_menu = menu;
    setOpen(true);
    menu->show();
    menu->focusPanel();
}

QWidget *AppDropdown::menu() const
{
    return m_menu;
}

void AppDropdown::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    refresh();
}

void AppDropdown::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    m_chevron->stop();
    // Starts from the turn reached so far, so a menu closed while still opening turns the chevron
    // back without a jump: from 0.4 it runs down to 0, again over 150 ms.
    m_chevron->setStartValue(m_chevronTurn);
    m_chevron->setEndValue(open ? 1.0 : 0.0);
    m_chevron->start();
    refresh();
}

void AppDropdown::refresh()
{
    // The box takes its new height first; updateGeometry then lets the layout around the field ask
    // for the size again.
    m_box->refresh();
    updateGeometry();
}

#include "appdropdown.moc"
