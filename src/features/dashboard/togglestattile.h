#pragma once

#include "ui/stattile.h"

class QVariantAnimation;

// A counter that opens a list below the counters: the total as its value, a footer of how
// many are active and inactive with a chevron that turns while open, and a brand ring
// around the tile while open.
class ToggleStatTile : public StatTile
{
    Q_OBJECT

public:
    ToggleStatTile(const QString &label, AppIcon icon, std::function<void()> onTap, QWidget *parent = nullptr);

    void setCounts(qsizetype total, qsizetype active);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // "12 active · 3 inactive".
    QString footerText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Footer;

    Footer *m_footer;
    QVariantAnimation *m_turn;
    bool m_open = false;
};
