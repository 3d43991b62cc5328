/*
 * Lays out and paints one outlined row. The constructor builds the fixed part, icon and texts, and
 * setTrailing manages the replaceable element at the right end. TapArea supplies the tapping, and
 * paintEvent asks it whether to show a hover fill.
 */
#include "features/account/accounttile.h"

#include "ui/iconview.h"
#include "ui/textlabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

AccountTile::AccountTile(AppIcon icon, const QString &title, const QString &subtitle, QWidget *trailing,
                         std::function<void()> onTap, QWidget *parent)
    : TapArea(parent)
    , m_subtitle(plainTextLabel(subtitle, TextStyle::bodySmall))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    layout->addWidget(new IconView(icon, 18, AppColor::mutedText), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(title, appFont(14, 500), AppColor::text));
    texts->addWidget(m_subtitle);
    layout->addLayout(texts, 1);
    // Must come after the icon and texts are in the layout, since setTrailing appends at its end.
    setTrailing(trailing);
    setOnTap(std::move(onTap));
    // Makes Qt repaint when the mouse enters or leaves; paintEvent's underMouse test relies on it.
    setAttribute(Qt::WA_Hover);
}

void AccountTile::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

QString AccountTile::subtitle() const
{
    return m_subtitle->text();
}

void AccountTile::setTrailing(QWidget *trailing)
{
    // The tile owns its trailing widget, so pass a new one, or null to leave the place empty.
    delete m_trailing;
    m_trailing = trailing;
    if (trailing)
        static_cast<QHBoxLayout *>(layout())->addWidget(trailing, 0, Qt::AlignVCenter);
}

void AccountTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.setBrush(underMouse() && isTappable() ? AppColor::fieldFill : AppColor::surface);
    // The half pixel inset keeps the 1 pixel outline inside the tile and on whole pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
