/*
 * Builds labels and check boxes whose text is shown literally, with Qt's markup and shortcut
 * handling kept out of it.
 */
#include "ui/textlabel.h"

#include <QCheckBox>
#include <QLabel>

QLabel *plainTextLabel(const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel *plainTextLabel(const QString &text, TextStyle style)
{
    return plainTextLabel(text, textStyleFont(style), textStyleColor(style));
}

QCheckBox *plainCheckBox(const QString &label)
{
    // A doubled ampersand is drawn as one: "Q&A" is passed as "Q&&A" and shows as "Q&A".
    auto *box = new QCheckBox(QString(label).replace(u'&', QStringLiteral("&&")));
    box->setFont(appFont(14));
    return box;
}
