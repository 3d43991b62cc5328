#pragma once

#include <QWidget>

class QLabel;

// The inline error at the top of a sign-in form: the error-outline icon and the message in
// the error colour on a faint red box, with 16 of free space below. Without a message it is
// hidden and takes no space.
class FormErrorBox : public QWidget
{
    Q_OBJECT
public:
    explicit FormErrorBox(QWidget *parent = nullptr);

    QString message() const;
    // An empty message hides the box.
    void setMessage(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_icon;
    QLabel *m_message;
};
