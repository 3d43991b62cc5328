/*
 * Sets up a read-only text box that looks like a label but lets its text be selected by mouse and
 * keyboard.
 */
#include "ui/linktextview.h"

#include "ui/theme.h"

#include <QTextDocument>

LinkTextView::LinkTextView(const QString &link, int pixelSize, int maxLines, QWidget *parent)
    : QTextEdit(parent)
{
    const QFont font = appFont(pixelSize);
    setFont(font);
    setPlainText(link);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Acts on the paragraph at the cursor, so it follows setPlainText.
    setAlignment(Qt::AlignHCenter);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; margin: 0; "
                                 "font-size: %1px; color: %2; }")
                      .arg(pixelSize)
                      .arg(AppColor::mutedText.name()));
    // Qt's default document margin would take space from the lines counted below.
    document()->setDocumentMargin(0);
    // A line spacing of 15 and 3 lines give a height of 49.
    setFixedHeight(QFontMetrics(font).lineSpacing() * maxLines + 4);
}
