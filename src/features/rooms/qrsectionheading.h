#pragma once

#include <QWidget>

class QLabel;

// The heading of the room QR page's cards: a title and a muted subtitle under it.
class QrSectionHeading : public QWidget
{
    Q_OBJECT
public:
    QrSectionHeading(const QString &title, const QString &subtitle, QWidget *parent = nullptr);
};

// A warning under a field: a small warning icon and a 12 px text, both in the error colour.
class QrWarningLine : public QWidget
{
    Q_OBJECT
public:
    explicit QrWarningLine(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

private:
    QLabel *m_text;
};
