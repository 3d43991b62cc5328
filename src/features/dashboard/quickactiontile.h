#pragma once

#include "ui/icons.h"

#include <QWidget>

#include <functional>

class QLabel;

// A shortcut to another page: an icon in a tinted box, a title and a subtitle on a light
// tile that darkens under the pointer.
class QuickActionTile : public QWidget
{
    Q_OBJECT

public:
    QuickActionTile(AppIcon icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                    QWidget *parent = nullptr);

    QString title() const;
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_title;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};
