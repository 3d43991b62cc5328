/*
 * A text edit that sets its own height and caps its own length, both driven by signals of its
 * document. A change of the document's size runs fitHeight, which derives the height from the line
 * count through sizeHint. Each edit first records its position and added length, then textChanged
 * runs enforceLimit, which needs those two values to know which characters are new.
 */
#include "ui/multilinefield.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

MultiLineField::MultiLineField(int maxLines, int minLines, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_minLines(minLines)
    , m_maxLines(std::max(minLines, maxLines))
{
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &MultiLineField::fitHeight);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        m_editPosition = position;
        m_editAdded = added;
    });
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineField::enforceLimit);
    fitHeight();
}

void MultiLineField::setMaxLength(qsizetype maxLength)
{
    m_maxLength = maxLength;
}

MultiLineField::Capped MultiLineField::capInsertion(const QString &text, qsizetype position, qsizetype added,
                                                    qsizetype maxLength)
{
    // Held to the text's size, so that a count reaching past the end cannot index outside the text
    // below.
    const qsizetype insertedEnd = std::min(position + added, text.size());
    const qsizetype excess = text.size() - maxLength;
    if (maxLength <= 0 || excess <= 0)
        return {text, insertedEnd};
    // Cuts the tail of the insertion. With a limit of 5, "abXYZcd" after adding 3 at position 2
    // has an excess of 2, so the cut starts at 3 and leaves "abXcd". When the excess is larger
    // than the insertion, the cut stops at position and older text stays.
    qsizetype cut = std::max(position, insertedEnd - excess);
    // Cutting between the halves of a pair would leave a broken character behind.
    if (cut > position && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    QString capped = text;
    capped.remove(cut, insertedEnd - cut);
    return {capped, cut};
}

void MultiLineField::enforceLimit()
{
    if (m_capping || m_maxLength <= 0)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_maxLength)
        return;
    const Capped capped = capInsertion(text, m_editPosition, m_editAdded, m_maxLength);
    const qsizetype removed = text.size() - capped.text.size();
    // Happens when text already over the limit is shortened: the edit added nothing, so there is
    // nothing to take back.
    if (removed == 0)
        return;
    // Removing the text fires the change signals again; the flag makes that nested call return at
    // once.
    m_capping = true;
    QTextCursor cursor(document());
    cursor.setPosition(int(capped.cursor));
    cursor.setPosition(int(capped.cursor + removed), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
    m_capping = false;
}

int MultiLineField::shownLines() const
{
    // The plain-text layout measures its document in lines.
    const int lines = int(document()->documentLayout()->documentSize().height());
    // std::clamp needs its bounds in order, which the constructor ensures by raising m_maxLines to
    // at least m_minLines.
    return std::clamp(lines, m_minLines, m_maxLines);
}

void MultiLineField::fitHeight()
{
    // Within its lines all text shows: no scroll bar for a part of a pixel.
    const int lines = int(document()->documentLayout()->documentSize().height());
    setVerticalScrollBarPolicy(lines <= m_maxLines ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const int height = sizeHint().height();
    if (height != this->height()) {
        setFixedHeight(height);
        updateGeometry();
    }
}

QSize MultiLineField::sizeHint() const
{
    // The frame's border and the style sheet's padding: what the contents rect leaves out.
    ensurePolished();
    const int chrome = height() - contentsRect().height();
    const int textHeight = shownLines() * fontMetrics().lineSpacing() + int(2 * document()->documentMargin());
    return {QPlainTextEdit::sizeHint().width(), textHeight + chrome};
}

QSize MultiLineField::minimumSizeHint() const
{
    return {QPlainTextEdit::minimumSizeHint().width(), sizeHint().height()};
}
