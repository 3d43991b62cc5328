#include "ui/colorfield.h"

#include "core/format.h"
#include "core/models/menutheme.h"
#include "ui/colorswatchpickerdialog.h"
#include "ui/fieldlabel.h"
#include "ui/fieldparts.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The colour preview in front of the text; it shows the page's value, not the typed text.
class ColorSwatch : public QAbstractButton
{
public:
    explicit ColorSwatch(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(56, 44);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setToolTip(QStringLiteral("Pick a colour"));
    }

    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = hasFocus() ? 2 : 1;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 8, 8);
        painter.fillPath(path, m_color);
        painter.setPen(QPen(hasFocus() ? AppColor::brand : AppColor::outline, border));
        painter.drawPath(path);
    }

private:
    QColor m_color;
};

} // namespace

ColorField::ColorField(const QString &label, const QString &value, const QString &fallback, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_fallback(fallback)
    , m_edit(new QLineEdit(value, this))
    , m_swatch(new ColorSwatch(this))
    , m_error(makeFieldErrorLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(0);
    layout->addWidget(new FieldLabel(label, this));

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_swatch, 0, Qt::AlignVCenter);
    m_edit->setPlaceholderText(QStringLiteral("#855300"));
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1, Qt::AlignVCenter);
    layout->addLayout(row);
    layout->addWidget(m_error);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    static_cast<ColorSwatch *>(m_swatch)->setColor(parseHexColor(m_value));
    connect(m_edit, &QLineEdit::returnPressed, this, &ColorField::commit);
    connect(m_edit, &QLineEdit::textEdited, this, &ColorField::reportTyped);
    connect(m_swatch, &QAbstractButton::clicked, this, &ColorField::openPicker);
}

void ColorField::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
}

void ColorField::setValue(const QString &value)
{
    // The text as typed comes back trimmed; the blanks being typed around it stay.
    if (value != m_value && value != m_edit->text().trimmed()) {
        m_edit->setText(value);
        showCheck();
    }
    m_value = value;
    static_cast<ColorSwatch *>(m_swatch)->setColor(parseHexColor(m_value));
}

QString ColorField::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void ColorField::setFallback(const QString &fallback)
{
    m_fallback = fallback;
}

void ColorField::openPicker()
{
    // A closed dialog lingers until it is deleted.
    if (m_dialog && m_dialog->isVisible())
        return;
    m_dialog = new ColorSwatchPickerDialog(m_label, hexColorOrDefault(m_value, m_fallback), this);
    connect(m_dialog, &ColorSwatchPickerDialog::colorPicked, this, [this](const QString &color) {
        m_edit->setText(color);
        showCheck();
        report(color);
    });
    m_dialog->open();
}

bool ColorField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // Focus that goes to a popup or another window comes back to the field; only moving
        // on within the form leaves it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            commit();
    }
    return QWidget::eventFilter(watched, event);
}

void ColorField::commit()
{
    const QString text = m_edit->text();
    // Blanks around a pasted colour are not part of it.
    const QString committed = hexColorOrDefault(text.trimmed(), m_fallback);
    if (committed != text)
        m_edit->setText(committed);
    showCheck();
    report(committed);
}

void ColorField::reportTyped(const QString &text)
{
    showCheck();
    // At once: a press on Save that follows the typing must find the form holding it. The
    // forms only set the value back from this, which keeps the text and the field.
    if (const OnChanged onChanged = m_onChanged)
        onChanged(text.trimmed());
}

void ColorField::showCheck()
{
    const bool isColor = hexColorPattern().match(m_edit->text().trimmed()).hasMatch();
    showFieldError(m_error, isColor ? QString() : QStringLiteral("Invalid color format. Use #RRGGBB"));
}

void ColorField::report(const QString &color)
{
    // Reported once the text field's or the dialog's event handling is over: the page may
    // rebuild, and so delete, this field (and the dialog with it) from the callback.
    if (const OnChanged onChanged = m_onChanged)
        QTimer::singleShot(0, this, [onChanged, color] { onChanged(color); });
}
