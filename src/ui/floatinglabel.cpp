/*
 * Keeps a painted label in step with a text field that is its sibling, not its parent. An event
 * filter and the textChanged signal both lead to one placing step, which picks the resting or
 * floated state from the field's focus and text, then sets size, position and visibility. Painting
 * and measuring read that state, so it has to be set before the size is asked for.
 */
#include "ui/floatinglabel.h"

#include "ui/theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// Where the text starts in the theme's fields: the border and the inner padding.
constexpr int textStart = 16;
// Start and padding add up to 16, the resting text start, so the text keeps its left edge when it
// floats.
constexpr int floatedStart = 12;
constexpr int floatedPadding = 4;

} // namespace

FloatingLabel::FloatingLabel(const QString &text, QLineEdit *field)
    : QWidget(field->parentWidget())
    , m_text(text)
    , m_field(field)
{
    // The label lies over the field; clicks must pass through it to reach the field below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
    setProperty("atlasOptOut", QStringLiteral("the label sits on its field's border, or inside it while empty, on purpose"));
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &FloatingLabel::place);
    place();
}

QFont FloatingLabel::shownFont() const
{
    return m_floating ? appFont(12, 500) : appFont(14);
}

QSize FloatingLabel::sizeHint() const
{
    const QFontMetrics metrics(shownFont());
    const int padding = m_floating ? floatedPadding : 0;
    // One spare pixel beyond the measured text width.
    return {metrics.horizontalAdvance(m_text) + 2 * padding + 1, metrics.height()};
}

bool FloatingLabel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        place();
        break;
    // As a sibling, the label would otherwise stay on screen when the field alone is hidden; the
    // next Show places it again.
    case QEvent::Hide: hide(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Floated, it covers the border line behind its text.
    if (m_floating)
        painter.fillRect(rect(), AppColor::surface);
    painter.setFont(shownFont());
    painter.setPen(m_floating ? AppColor::brand : AppColor::mutedText);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void FloatingLabel::place()
{
    m_floating = m_field->hasFocus() || !m_field->text().isEmpty();
    const QSize size = sizeHint();
    const QRect field = m_field->geometry();
    // Floated, the label is centred on the field's top edge: with the top at 8 and a height of 14,
    // it starts at y = 1.
    const QPoint at = m_floating ? QPoint(field.left() + floatedStart, field.top() - size.height() / 2)
                                 : QPoint(field.left() + textStart, field.center().y() - size.height() / 2);
    setGeometry(QRect(at, size));
    // Asks whether the field would show once the parent does, so a form that is still being built
    // does not hide its labels.
    setVisible(m_field->isVisibleTo(parentWidget()));
    raise();
    update();
}
