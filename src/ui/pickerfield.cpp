/*
 * Shows a value in a button painted to look like a text field, with an optional label above. The
 * button's own text is the only store of the value: setValue() writes it, value() reads it and the
 * painting elides it to fit. A click is passed straight on as tapped(), and the owner then calls
 * setValue() with whatever was picked.
 */
#include "ui/pickerfield.h"

#include "ui/fieldparts.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int boxHeight = 46;
constexpr int glyphSize = 16;
constexpr int horizontalPadding = 15;
constexpr qreal radius = 12;

// The box of the field, drawn as the theme draws its text fields.
class PickerBox : public QAbstractButton
{
public:
    PickerBox(AppIcon icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        // Makes Qt repaint the box when the mouse enters or leaves, which the hover fill in
        // paintEvent() depends on.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(boxHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {200, boxHeight}; }
    // Both paddings, the icon and 40 for gap and text: 30 + 16 + 40 = 86 wide.
    QSize minimumSizeHint() const override { return {2 * horizontalPadding + glyphSize + 40, boxHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = hasFocus();
        const qreal border = focused ? 2 : 1;
        QPainterPath path;
        // A pen draws centred on its path, so the path moves in by half the border to keep the
        // stroke inside the widget: 1 when focused, 0.5 otherwise.
        path.addRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), radius, radius);
        QColor fill = AppColor::fieldFill;
        if (isDown())
            fill = AppColor::lightSurface;
        else if (underMouse())
            fill = fill.darker(102);
        painter.fillPath(path, fill);
        painter.setPen(QPen(focused ? AppColor::brand : AppColor::outline, border));
        painter.drawPath(path);

        const QRectF inner = QRectF(rect()).adjusted(horizontalPadding, 0, -horizontalPadding, 0);
        // The icon sits at the right end, centred vertically. In a box 200 wide it spans 169 to
        // 185, and the text gets 15 to 161, which leaves a gap of 8.
        const QRectF icon(inner.right() - glyphSize, inner.center().y() - glyphSize / 2.0, glyphSize, glyphSize);
        paintIcon(painter, icon, m_icon, glyphSize, AppColor::mutedText);
        painter.setFont(appFont(14));
        painter.setPen(AppColor::text);
        const QRectF textRect(inner.left(), inner.top(), icon.left() - 8 - inner.left(), inner.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(textRect.width())));
    }

private:
    AppIcon m_icon;
};

} // namespace

PickerField::PickerField(const QString &label, AppIcon icon, QWidget *parent)
    : QWidget(parent)
    , m_box(new PickerBox(icon, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(makeSmallFieldLabel(label, this));
    layout->addWidget(m_box);
    m_box->setAccessibleDescription(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_box);
    connect(m_box, &QAbstractButton::clicked, this, &PickerField::tapped);
}

void PickerField::setValue(const QString &value)
{
    m_box->setText(value);
    // Assistive tools read the value as the name; the label was set as the description in the
    // constructor.
    m_box->setAccessibleName(value);
    m_box->update();
}

QString PickerField::value() const
{
    return m_box->text();
}
