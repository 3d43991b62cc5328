#pragma once

#include <QLabel>

// The message of a failed save at the top of a modal form: plain text in the error colour with
// 12 of space below; hidden while there is none.
class InlineError : public QLabel
{
    Q_OBJECT
public:
    explicit InlineError(QWidget *parent = nullptr);

    // An empty message hides it.
    void setMessage(const QString &message);
    QString message() const { return isHidden() ? QString() : text(); }
};
