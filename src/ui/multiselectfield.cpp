/*
 * Shows a multiple choice as a button with a count and one removable chip per chosen option.
 * Setting the options or the selection rebuilds the whole body from m_options and m_selected. User
 * changes run the other way: the dialog's "Done" and a chip's remove button both call report,
 * which passes the new ids to the owner's callback without storing them. The field shows them once
 * the owner calls setSelected.
 */
#include "ui/multiselectfield.h"

#include "ui/theme.h"
#include "ui/flowlayout.h"
#include "ui/icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr qreal fieldRadius = 10;

// Fills and outlines the widget. The half-pixel inset centres the 1 wide line on the outermost
// pixels, which keeps it sharp and unclipped. Its painter ends on return, so a caller can then
// open its own on the same widget.
void paintFrame(QWidget *widget, const QColor &border)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), fieldRadius, fieldRadius);
    painter.fillPath(frame, AppColor::surface);
    painter.setPen(QPen(border, 1));
    painter.drawPath(frame);
}

// The box shown instead of the field while there is nothing to choose.
class EmptyBox : public QLabel
{
public:
    explicit EmptyBox(const QString &text)
        : QLabel(text)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setFont(appFont(14));
        setContentsMargins(16, 16, 16, 16);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, AppColor::mutedText);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The frame goes first, because its fill would cover text drawn before it.
        paintFrame(this, AppColor::outline);
        QLabel::paintEvent(event);
    }
};

// Framed like an input: the count text on the left, an up-and-down chevron on the right.
class SelectTrigger : public QAbstractButton
{
public:
    SelectTrigger()
    {
        setMinimumHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(appFont(14));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        // Left margin 12, the text, a gap of 8, the chevron of 20 and right margin 12. paintEvent
        // places its parts by the same numbers, so change both together.
        return {fontMetrics().horizontalAdvance(text()) + 12 + 8 + 20 + 12, 44};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        paintFrame(this, hasFocus() || underMouse() ? AppColor::brand : AppColor::outline);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF chevron(width() - 12 - 20, (height() - 20) / 2.0, 20, 20);
        paintIcon(painter, chevron, Icons::unfoldMore, 20, AppColor::mutedText);
        painter.setPen(AppColor::text);
        const QRect textRect = rect().adjusted(12, 0, -(12 + 20 + 8), 0);
        // Text too long for the space left of the chevron ends in an ellipsis.
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    }
};

// The round "×" button of a chip.
class RemoveButton : public QAbstractButton
{
public:
    explicit RemoveButton(const QColor &color)
        : m_color(color)
    {
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Focus counts as well as the pointer, so a keyboard user can see which chip would be
        // removed.
        if (underMouse() || isDown() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColor::withOpacity(m_color, isDown() ? 0.3 : 0.18));
            painter.drawEllipse(QRectF(rect()));
        }
        paintIcon(painter, QRectF(rect()), Icons::close, 12, m_color);
    }

private:
    QColor m_color;
};

} // namespace

// A pill with the option's label, its subtitle and a remove button.
class MultiSelectField::Chip : public QWidget
{
public:
    Chip(const MultiSelectOption &option, std::function<void()> onRemove)
        : m_id(option.id)
        , m_fill(option.color.isValid() ? option.color : AppColor::lightSurface)
    {
        // A coloured option fills the pill with its colour and gets white text; without a colour
        // the pill is light with the normal text colour. The remove button is drawn in the same
        // ink.
        const QColor ink = option.color.isValid() ? QColor(Qt::white) : AppColor::text;
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 3, 4, 3);
        layout->setSpacing(4);
        auto *label = new QLabel(option.label);
        label->setTextFormat(Qt::PlainText);
        label->setFont(appFont(12, 600));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
        layout->addWidget(label);
        if (!option.subtitle.isEmpty()) {
            auto *subtitle = new QLabel(option.subtitle);
            subtitle->setTextFormat(Qt::PlainText);
            subtitle->setFont(appFont(12));
            const QColor muted = option.color.isValid() ? AppColor::withOpacity(ink, 0.85) : AppColor::mutedText;
            // The ARGB form carries the opacity of 0.85 into the style sheet; the plain colour
            // name would drop it.
            subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name(QColor::HexArgb)));
            layout->addWidget(subtitle);
        }
        auto *remove = new RemoveButton(ink);
        remove->setToolTip(QStringLiteral("Remove"));
        // The tooltip is the same on each chip, so the label is added here to let a screen reader
        // tell the buttons apart.
        remove->setAccessibleName(QStringLiteral("Remove ") + option.label);
        connect(remove, &QAbstractButton::clicked, this, std::move(onRemove));
        layout->addWidget(remove);
        m_remove = remove;
    }

    const QString &id() const { return m_id; }
    QAbstractButton *removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.fillPath(pill, m_fill);
    }

private:
    QString m_id;
    QColor m_fill;
    QAbstractButton *m_remove = nullptr;
};

// For the noun "tag": 0 gives "Select tags...", 1 gives "1 tag selected" and 3 gives "3 tags
// selected". The plural is a plain "s", so the noun must be one that takes it.
QString multiSelectTriggerText(const QString &noun, qsizetype count)
{
    if (count == 0)
        return QStringLiteral("Select ") + noun + QStringLiteral("s...");
    return QString::number(count) + u' ' + noun + (count >= 2 ? QStringLiteral("s") : QString())
           + QStringLiteral(" selected");
}

MultiSelectField::MultiSelectField(QString noun, QString emptyText, QWidget *parent)
    : QWidget(parent)
    , m_noun(std::move(noun))
    , m_emptyText(std::move(emptyText))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // No options are set yet, so a new field shows the empty text until setOptions is called.
    rebuild();
}

void MultiSelectField::setOptions(QList<MultiSelectOption> options)
{
    m_options = std::move(options);
    rebuild();
}

// Replaces the selection and redraws without calling the owner's callback, so an owner can call it
// from inside that callback without a loop.
void MultiSelectField::setSelected(QStringList ids)
{
    m_selected = std::move(ids);
    rebuild();
}

void MultiSelectField::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
}

QString MultiSelectField::triggerText() const
{
    // Counts all selected ids, including one that matches no option and therefore has no chip.
    return multiSelectTriggerText(m_noun, m_selected.size());
}

QStringList MultiSelectField::chipIds() const
{
    QStringList ids;
    for (const Chip *chip : m_chips)
        ids.append(chip->id());
    return ids;
}

// Clicks the chip's own button, so it takes the same path as a user's click. An id without a chip
// does nothing.
void MultiSelectField::removeChip(const QString &id)
{
    for (Chip *chip : std::as_const(m_chips)) {
        if (chip->id() == id) {
            chip->removeButton()->click();
            // Must leave the loop here: the click can reach the owner, whose setSelected rebuilds
            // the field and clears m_chips.
            return;
        }
    }
}

MultiSelectDialog *MultiSelectField::openDialog()
{
    if (m_options.isEmpty())
        return nullptr;
    return showMultiSelectDialog(this, m_noun, m_options, m_selected,
                                 [field = QPointer<MultiSelectField>(this)](std::optional<QStringList> chosen) {
                                     // The overlay also closes when this field is destroyed, and
                                     // that close runs this callback; the QPointer is null by
                                     // then. A cancelled dialog has no value and reports nothing.
                                     if (field && chosen)
                                         field->report(*chosen);
                                 });
}

void MultiSelectField::report(const QStringList &ids)
{
    if (m_onChanged) {
        // Calls a copy, so the callback may replace m_onChanged through setOnChanged while it is
        // still running.
        const OnChanged onChanged = m_onChanged;
        onChanged(ids);
    }
}

void MultiSelectField::rebuild()
{
    // Later: the rebuild may run inside a click of a chip that it replaces.
    if (m_body) {
        // Hidden at once, since a layout skips hidden widgets; otherwise the old body would take
        // up space beside the new one until it is deleted.
        m_body->hide();
        m_body->deleteLater();
    }
    // Reset before the early return below, so that neither member points into the old body once
    // that is deleted.
    m_trigger = nullptr;
    m_chips.clear();
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_layout->addWidget(m_body);

    if (m_options.isEmpty()) {
        // Nothing to choose from: no trigger and no chips, whatever the owner passed.
        column->addWidget(new EmptyBox(m_emptyText));
        return;
    }

    auto *trigger = new SelectTrigger;
    trigger->setText(triggerText());
    connect(trigger, &QAbstractButton::clicked, this, [this] { openDialog(); });
    column->addWidget(trigger);
    m_trigger = trigger;

    QWidget *chips = nullptr;
    // Walks the options rather than the selected ids, so chips follow the option order and an id
    // selected twice still gets one chip per option.
    for (const MultiSelectOption &option : std::as_const(m_options)) {
        if (!m_selected.contains(option.id))
            continue;
        // The container is made with the first chip; an empty one would add the column's spacing
        // of 12 under the trigger.
        if (!chips) {
            chips = new QWidget;
            new FlowLayout(chips, 8);
            column->addWidget(chips);
        }
        // The id is captured by value, and the removal works on a copy of m_selected, so the shown
        // selection stays as it is until the owner answers with setSelected.
        auto *chip = new Chip(option, [this, id = option.id] {
            QStringList rest = m_selected;
            rest.removeAll(id);
            report(rest);
        });
        chips->layout()->addWidget(chip);
        m_chips.append(chip);
    }
}
