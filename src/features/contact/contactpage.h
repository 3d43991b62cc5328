#pragma once

#include "ui/icons.h"
#include "ui/pagescaffold.h"
#include "ui/taparea.h"

#include <QStringList>

class UrlLauncher;

// The maker's support details, set when the program is built.
struct SupportContacts
{
    QStringList phones; // as written, blanks included
    QString email;
    QString website; // without its scheme
    QString office;

    static SupportContacts compiledIn();
};

// One contact line: its value over its label. With a link the line opens it (copying the
// value when nothing could open it) and offers "Copy".
class ContactRow : public TapArea
{
    Q_OBJECT
public:
    ContactRow(AppIcon icon, const QString &label, const QString &value, const QString &link, UrlLauncher &launcher,
               QWidget *parent = nullptr);

    void open();
    void copy();

    QString value() const { return m_value; }
    QString link() const { return m_link; }
    QWidget *copyButton() const { return m_copy; }

private:
    QString m_value;
    QString m_link;
    UrlLauncher &m_launcher;
    QWidget *m_copy = nullptr;
};

// "/dashboard/contact": how the hotel's staff reach the maker's support team.
class ContactPage : public PageScaffold
{
    Q_OBJECT
public:
    ContactPage(const SupportContacts &contacts, UrlLauncher &launcher, QWidget *parent = nullptr);

    QList<ContactRow *> rows() const { return m_rows; }

    // "tel:" and the number without its blanks.
    static QString dialLink(const QString &number);

private:
    QList<ContactRow *> m_rows;
};
