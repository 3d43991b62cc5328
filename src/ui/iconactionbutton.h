#pragma once

#include "ui/icons.h"

#include <QAbstractButton>

#include <functional>

// A 34 x 34 round icon button of list rows ("Edit", a destructive "Delete"): the icon in
// the muted text colour, or the error colour when destructive. Disabled without an action.
class IconActionButton : public QAbstractButton
{
    Q_OBJECT
public:
    IconActionButton(AppIcon icon, const QString &tooltip, bool destructive = false, QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);

    QSize sizeHint() const override { return {34, 34}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    bool m_destructive;
    std::function<void()> m_onPressed;
};
