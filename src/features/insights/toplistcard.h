#pragma once

#include "ui/sectioncard.h"

#include <QList>
#include <QString>

class QLabel;
class ViewStack;
class QVBoxLayout;

struct TopListRow
{
    qint64 count = 0;
    QString detail;
    QString name;

    bool operator==(const TopListRow &) const = default;
};

// A ranked list: "1.", the name, a detail in small grey and the count. Placeholders while
// the first read runs; the empty text when there are no rows (also after a failure).
class TopListCard : public SectionCard
{
    Q_OBJECT

public:
    TopListCard(const QString &title, const QString &emptyText, QWidget *parent = nullptr);

    void showLoading();
    void setRows(const QList<TopListRow> &rows);

    bool isLoadingShown() const;
    bool isEmptyShown() const;
    // The rows shown, as "1. name · detail · count" for checks.
    QStringList shownRows() const;

private:
    ViewStack *m_stack;
    QWidget *m_loading;
    QLabel *m_empty;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QList<TopListRow> m_rows;
};
