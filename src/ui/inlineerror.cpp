/*
 * Shows or hides an error label according to its message, starting hidden so that an empty form
 * reserves no space for it.
 */
#include "ui/inlineerror.h"

#include "ui/scrollintoview.h"
#include "ui/theme.h"

InlineError::InlineError(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(appFont(14));
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, AppColor::error);
    setPalette(shown);
    setContentsMargins(0, 0, 0, 12);
    hide();
}

void InlineError::setMessage(const QString &message)
{
    setText(message);
    setVisible(!message.isEmpty());
    // Scrolls only after the label is shown, and leaves the view alone when the message is
    // cleared.
    if (!message.isEmpty())
        scrollIntoView(this);
}
