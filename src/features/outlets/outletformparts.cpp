/*
 * Builds the widgets the outlet form is put together from: labelled fields, bordered sections,
 * two-column rows and pill buttons. The two free functions return widgets without a parent, which
 * get one when a layout takes them in. A section stacks its children in one vertical layout and
 * paints its own border around them, while a row leaves the choice between one and two columns to
 * its grid layout. The pill keeps a selected flag of its own that a click does not change, so its
 * owner has to set it.
 */
#include "features/outlets/outletformparts.h"

#include "ui/fieldlabel.h"
#include "ui/gridflowlayout.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int sectionInset = 12;
constexpr qreal sectionRadius = 12;
constexpr int rowGap = 16;
constexpr int chipPaddingX = 12;
constexpr int chipPaddingY = 6;

} // namespace

// Plain text format keeps characters such as < in a note visible instead of having them read as
// markup.
QLabel *outletFormNote(const QString &text)
{
    auto *note = new QLabel(text);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    applyTextStyle(note, TextStyle::bodySmall);
    return note;
}

QWidget *outletFormField(const QString &label, QWidget *input, QLabel *caption)
{
    auto *field = new QWidget;
    auto *layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new FieldLabel(label));
    layout->addWidget(input);
    if (caption) {
        layout->addSpacing(6);
        layout->addWidget(caption);
    }
    // Takes up spare height below the field, so that the input stays right under its label when a
    // taller neighbour stretches the row.
    layout->addStretch(1);
    return field;
}

OutletFormSection::OutletFormSection(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , m_titleRow(new QHBoxLayout)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(sectionInset, sectionInset, sectionInset, sectionInset);
    m_layout->setSpacing(12);

    auto *heading = new QLabel(title);
    heading->setFont(appFont(14, 500));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(heading);
    texts->addWidget(outletFormNote(subtitle));
    m_titleRow->setSpacing(12);
    // The stretch of 1 gives the texts all spare width, which pushes a control added later to the
    // right edge.
    m_titleRow->addLayout(texts, 1);
    m_layout->addLayout(m_titleRow);
}

void OutletFormSection::setTitleControl(QWidget *control)
{
    m_titleRow->addWidget(control, 0, Qt::AlignTop);
}

void OutletFormSection::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void OutletFormSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // A 1 px line is drawn centred on its path, so the half pixel inset keeps it whole inside the
    // widget: at 200 wide the path runs from 0.5 to 199.5.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), sectionRadius, sectionRadius);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawPath(box);
}

OutletFormRow::OutletFormRow(QWidget *first, QWidget *second, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new GridFlowLayout([](int width) { return width >= sideBySideWidth ? 2 : 1; },
                                      [](int) { return rowGap; }, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
}

FoodTypeChip::FoodTypeChip(const QString &label, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(label);
    setFont(appFont(12, 500));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void FoodTypeChip::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize FoodTypeChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The last 2 leaves one pixel of border on each side: a text 50 wide gives 50 + 24 + 2 = 76.
    return {metrics.horizontalAdvance(text()) + 2 * chipPaddingX + 2, metrics.height() + 2 * chipPaddingY + 2};
}

void FoodTypeChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    painter.setBrush(m_selected ? AppColor::withOpacity(AppColor::brand, 0.1) : Qt::transparent);
    // Selection wins over focus here, so a selected chip looks the same with and without keyboard
    // focus.
    painter.setPen(QPen(m_selected ? AppColor::brand : (hasFocus() ? AppColor::mutedText : AppColor::outline), 1));
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(m_selected ? AppColor::brand : AppColor::mutedText);
    painter.drawText(rect(), Qt::AlignCenter, text());
}
