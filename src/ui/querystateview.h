#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

// Where a page shows a cached list: skeleton bars while the first read runs, an error card
// with "Try again" when it failed before any list arrived, else the content the page builds.
class QueryStateView : public QWidget
{
    Q_OBJECT
public:
    QueryStateView(int skeletonCount, int skeletonHeight, QWidget *parent = nullptr);

    void showLoading();
    void showError(const QString &message, std::function<void()> onRetry);
    // Takes content and drops what was shown before.
    void showContent(QWidget *content);
    // The content shown, or null while loading or failed.
    QWidget *content() const { return m_content; }

private:
    void replace(QWidget *shown);

    int m_skeletonCount;
    int m_skeletonHeight;
    QVBoxLayout *m_layout;
    QWidget *m_shown = nullptr;
    QWidget *m_content = nullptr;
};
