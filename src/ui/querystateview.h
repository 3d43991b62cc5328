#pragma once

#include <QWidget>

#include <functional>

class QueryBase;
class SectionCard;
class SkeletonLines;

// Where a page shows one cached list: placeholder bars while the first read runs, a card with
// "Could not load", the failure and "Try again" when that read failed, else the content. A
// failed refresh while a list is held keeps the content on screen.
class QueryStateView : public QWidget
{
    Q_OBJECT
public:
    QueryStateView(QWidget *content, int placeholderLines, int placeholderHeight, std::function<void()> onRetry,
                   QWidget *parent = nullptr);

    // hasValue: the query holds a list from an earlier read.
    void showQuery(const QueryBase &query, bool hasValue);

    SkeletonLines *skeleton() const { return m_skeleton; }
    // Null unless the first read failed.
    SectionCard *errorCard() const { return m_error; }

private:
    QWidget *m_content;
    SkeletonLines *m_skeleton;
    SectionCard *m_error = nullptr;
    std::function<void()> m_onRetry;
};
