#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

// The body of a page that shows one cached list: bars while the first read runs, the failure
// of a read with "Try again" while nothing was read, else the page's own content.
class QueryContent : public QWidget
{
    Q_OBJECT
public:
    explicit QueryContent(std::function<void()> onRetry, QWidget *parent = nullptr);

    void showLoading();
    void showError(const QString &message);
    // Takes content, replacing what was shown before.
    void showContent(QWidget *content);

    QWidget *shown() const { return m_shown; }
    // The content shown, or null while loading or failed.
    QWidget *content() const { return m_content; }

private:
    void replace(QWidget *widget);

    std::function<void()> m_onRetry;
    QVBoxLayout *m_layout;
    QWidget *m_shown = nullptr;
    QWidget *m_content = nullptr;
};
