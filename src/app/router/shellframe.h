#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// The frame the router keeps around every dashboard page while dashboard locations are shown;
// moving between them only swaps the page.
class ShellFrame : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows page (taking it over) for location in place of the previous page.
    virtual void showPage(const QString &location, QWidget *page) = 0;
    virtual QWidget *page() const = 0;
};

// A frame that only holds the page, until the navigation shell is built.
class PlainShell final : public ShellFrame
{
    Q_OBJECT

public:
    explicit PlainShell(QWidget *parent = nullptr);

    void showPage(const QString &location, QWidget *page) override;
    QWidget *page() const override { return m_page; }

private:
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_page;
};
