/*
 * Combines a line edit, a trailing toggle action and an error label in one widget. The obscured
 * flag decides how the field looks: the toggle and setObscured() both go through refresh(), which
 * sets echo mode, icon and texts from it. The validator runs only inside validate(), so an edit by
 * itself does not run it again.
 */
#include "ui/passwordfield.h"

#include "ui/fieldparts.h"
#include "ui/floatinglabel.h"
#include "ui/scrollintoview.h"
#include "ui/theme.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int toggleIconSize = 20;

} // namespace

PasswordField::PasswordField(const QString &label, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_toggle(new QAction(this))
    , m_error(makeFieldErrorLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!label.isEmpty()) {
        QLabel *title = makeSmallFieldLabel(label, this);
        title->setContentsMargins(0, 0, 0, 4);
        layout->addWidget(title);
    }
    m_edit->setPlaceholderText(hint);
    m_edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                | Qt::ImhNoAutoUppercase);
    m_edit->addAction(m_toggle, QLineEdit::TrailingPosition);
    layout->addWidget(m_edit);
    m_error->setContentsMargins(2, 6, 0, 0);
    layout->addWidget(m_error);
    // Giving focus to this widget puts the cursor straight into the line edit.
    setFocusProxy(m_edit);

    connect(m_toggle, &QAction::triggered, this, [this] { setObscured(!m_obscured); });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(m_edit->text()); });
    refresh();
}

QString PasswordField::text() const
{
    return m_edit->text();
}

void PasswordField::setText(const QString &text)
{
    m_edit->setText(text);
}

void PasswordField::setFloatingLabel(const QString &label)
{
    // On the first call the pointer is null and the delete does nothing; later calls replace the
    // earlier label.
    delete m_label;
    m_label = new FloatingLabel(label, m_edit);
    // The label reaches above the edit's border, so the top margin of 0 from the constructor grows
    // by that overhang.
    layout()->setContentsMargins(0, FloatingLabel::overhang, 0, 0);
}

void PasswordField::setValidator(Validator validator)
{
    m_validator = std::move(validator);
}

bool PasswordField::validate()
{
    // Without a validator the message is empty, so the field counts as valid. The empty message is
    // still passed on below, which clears an earlier error.
    const QString message = m_validator ? m_validator(m_edit->text()) : QString();
    showFieldError(m_error, message);
    setFieldErrorState(m_edit, !message.isEmpty());
    if (!message.isEmpty())
        scrollIntoView(this);
    return message.isEmpty();
}

QString PasswordField::errorText() const
{
    return m_error->text();
}

void PasswordField::setObscured(bool obscured)
{
    m_obscured = obscured;
    refresh();
}

void PasswordField::refresh()
{
    m_edit->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
    const AppIcon icon = m_obscured ? FieldIcons::visibility : FieldIcons::visibilityOff;
    m_toggle->setIcon(QIcon(iconPixmap(icon, toggleIconSize, AppColor::mutedText, devicePixelRatioF())));
    m_toggle->setToolTip(m_obscured ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
    m_toggle->setText(m_toggle->toolTip());
}
