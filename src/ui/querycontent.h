#pragma once

#include <QWidget>

#include <functional>

class QueryBase;
class QVBoxLayout;
class SectionCard;
class SkeletonLines;

// The body of a page that shows one cached list: bars while the first read runs, the failure
// of a read with "Try again" while nothing was read, else the page's own content. Content given
// once and shown again (a grid that reuses its cards) is kept while bars or a failure stand in
// for it; other content replaces it.
class QueryContent : public QWidget
{
    Q_OBJECT
public:
    // content, when given, is held hidden until showContent(content).
    explicit QueryContent(std::function<void()> onRetry, QWidget *content = nullptr, QWidget *parent = nullptr);

    void showLoading();
    void showError(const QString &message);
    // For a query that holds no list yet: its failure, else the bars.
    void showPending(const QueryBase &query);
    // Takes content, replacing what was given before unless it is the same.
    void showContent(QWidget *content);

    QWidget *shown() const { return m_shown; }
    SkeletonLines *skeleton() const { return m_skeleton; }
    // Null unless a failure is shown.
    SectionCard *errorCard() const { return m_error; }
    // The content shown, or null while loading or failed.
    QWidget *content() const { return m_shown == m_content ? m_content : nullptr; }

private:
    void reveal(QWidget *widget);
    void dropError();

    std::function<void()> m_onRetry;
    QVBoxLayout *m_layout;
    SkeletonLines *m_skeleton;
    SectionCard *m_error = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_shown = nullptr;
};
