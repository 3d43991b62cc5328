#pragma once

#include <QPlainTextEdit>

// A plain-text field of several lines: it starts minLines high and grows with its text up to
// maxLines, then scrolls. With a maximum length, typing or pasting beyond it keeps only what
// fits of the new text, never half of a surrogate pair (an emoji stays whole or goes).
class MultiLineField : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MultiLineField(int maxLines, int minLines = 2, QWidget *parent = nullptr);

    // In UTF-16 units, as QString::size counts; 0 for no limit. Text already there is kept.
    void setMaxLength(qsizetype maxLength);
    qsizetype maxLength() const { return m_maxLength; }

    // Where the text ends, and the cursor, after an edit put added units at position into
    // text: the inserted units cut from their end until the text fits maxLength.
    struct Capped
    {
        QString text;
        qsizetype cursor;
    };
    static Capped capInsertion(const QString &text, qsizetype position, qsizetype added, qsizetype maxLength);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int shownLines() const;
    void fitHeight();
    void enforceLimit();

    int m_minLines;
    int m_maxLines;
    qsizetype m_maxLength = 0;
    qsizetype m_editPosition = 0;
    qsizetype m_editAdded = 0;
    bool m_capping = false;
};
