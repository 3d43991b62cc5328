#include "ui/fieldparts.h"

#include "ui/theme.h"

#include <QLabel>
#include <QStyle>

#include <optional>

namespace {

QLabel *makeLabel(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(appFont(12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

QLabel *makeSmallFieldLabel(const QString &text, QWidget *parent)
{
    return makeLabel(text, AppColor::mutedText, parent);
}

QLabel *makeFieldErrorLabel(QWidget *parent)
{
    QLabel *label = makeLabel({}, AppColor::error, parent);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void showFieldError(QLabel *label, const QString &message)
{
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

void setFieldErrorState(QWidget *field, bool error)
{
    if (field->property("error").toBool() == error)
        return;
    field->setProperty("error", error);
    // The style sheet reads the property only when the style is applied again, and that would
    // also put its font size over a font the field was given (the code field's large digits).
    const std::optional<QFont> ownFont =
        field->testAttribute(Qt::WA_SetFont) ? std::optional(field->font()) : std::nullopt;
    field->style()->unpolish(field);
    field->style()->polish(field);
    if (ownFont)
        field->setFont(*ownFont);
    field->update();
}
