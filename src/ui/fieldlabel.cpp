#include "ui/fieldlabel.h"

#include "ui/theme.h"

FieldLabel::FieldLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(appFont(14, 500));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, AppColor::text);
    setPalette(palette);
    setContentsMargins(0, 0, 0, 8);
}
