#pragma once

#include "ui/icons.h"
#include "ui/taparea.h"

#include <QWidget>

#include <functional>

class QLabel;

// One line of the account page: an icon, a title over a subtitle and an optional trailing
// element, in an outlined box; tappable as a whole when given onTap.
class AccountTile : public TapArea
{
    Q_OBJECT
public:
    AccountTile(AppIcon icon, const QString &title, const QString &subtitle, QWidget *trailing = nullptr,
                std::function<void()> onTap = {}, QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    QString subtitle() const;
    void setTrailing(QWidget *trailing);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_subtitle;
    QWidget *m_trailing = nullptr;
};
