#pragma once

#include <QWidget>

class ShellIconButton;

// The bar above the page in a narrow window: the logo and the menu that opens the navigation
// drawer, its icon carrying the total of pending work.
class TopBar final : public QWidget
{
    Q_OBJECT
public:
    explicit TopBar(QWidget *parent = nullptr);

    void setCount(int count);
    ShellIconButton *menuButton() const { return m_menu; }

    static constexpr int barHeight = 56;

Q_SIGNALS:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShellIconButton *m_menu;
};
