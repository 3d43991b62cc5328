#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QMenu;

// A drop-down button of options (at least minWidth wide, 36 tall) that opens a menu below
// itself with a check mark at the selected option. Choosing an item reports its index,
// also when it is the one already selected; dismissing the menu reports nothing. Options
// are plain labels; makeSelectMenu() maps them to values.
class SelectMenu : public QWidget
{
    Q_OBJECT
public:
    SelectMenu(const QStringList &labels, int selectedIndex, int minWidth = 136, QWidget *parent = nullptr);

    void setOptions(const QStringList &labels, int selectedIndex);
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    QStringList labels() const { return m_labels; }

    // Opens the menu (without blocking). A disabled button does not open.
    void openMenu();
    // The open menu, or null.
    QMenu *menu() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_labels;
    int m_selected;
    int m_minWidth;
    QMenu *m_menu = nullptr;
};

// A SelectMenu of values: labelOf names each option, onSelected gets the chosen value.
template <typename T>
SelectMenu *makeSelectMenu(const QList<T> &options, const T &selected, std::function<QString(const T &)> labelOf,
                           std::function<void(const T &)> onSelected, int minWidth = 136, QWidget *parent = nullptr)
{
    QStringList labels;
    for (const T &option : options)
        labels.append(labelOf(option));
    auto *menu = new SelectMenu(labels, int(options.indexOf(selected)), minWidth, parent);
    QObject::connect(menu, &SelectMenu::chosen, menu, [options, onSelected = std::move(onSelected)](int index) {
        onSelected(options.at(index));
    });
    return menu;
}
