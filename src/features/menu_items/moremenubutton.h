#pragma once

#include <QAbstractButton>

class QMenu;

// The page header's "More" button: a 36 x 36 bordered box with horizontal dots that opens a
// pop-up of entries 48 high. Choosing one emits chosen() with its value.
class MoreMenuButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MoreMenuButton(QWidget *parent = nullptr);

    void addEntry(const QString &label, const QString &value);
    QMenu *menu() const { return m_menu; }
    QSize sizeHint() const override { return {36, 36}; }

Q_SIGNALS:
    void chosen(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMenu *m_menu;
};
