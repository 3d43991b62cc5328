#pragma once

#include <QTextEdit>

// A link shown as selectable plain text, centred in a small muted type and broken anywhere
// (a link has no blanks to wrap at), at most maxLines high.
class LinkTextView : public QTextEdit
{
    Q_OBJECT
public:
    LinkTextView(const QString &link, int pixelSize, int maxLines, QWidget *parent = nullptr);
};
