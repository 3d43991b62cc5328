/*
 * Lays out a counter card from a label and icon, a value and a hidden footer slot, and keeps
 * padding and fonts in step with the window's width. The constructor builds the rows once and
 * sizes them through applySizes(); a later resize runs the same check, which acts only when the
 * compact state flips. The setters work on the existing widgets and never rebuild the layout.
 */
#include "ui/stattile.h"

#include "ui/clampedlabel.h"
#include "ui/fittedlabel.h"
#include "ui/screenwidth.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

class TileIcon : public QWidget
{
public:
    explicit TileIcon(AppIcon icon)
        : m_icon(icon)
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), m_icon, 16, AppColor::withOpacity(AppColor::mutedText, 0.6));
    }

private:
    AppIcon m_icon;
};

} // namespace

StatTile::StatTile(const QString &label, const QString &value, AppIcon icon, QWidget *parent)
    : SectionCard(parent)
    , m_label(new ClampedLabel(label))
    , m_value(new FittedLabel(value))
    , m_footerSlot(new QWidget)
{
    m_label->setColor(AppColor::mutedText);
    m_value->setColor(AppColor::text);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addWidget(m_label, 1);
    top->addWidget(new TileIcon(icon), 0, Qt::AlignVCenter);
    contentLayout()->addLayout(top);
    contentLayout()->addSpacing(8);
    contentLayout()->addWidget(m_value);
    auto *footerLayout = new QVBoxLayout(m_footerSlot);
    footerLayout->setContentsMargins(0, 4, 0, 0);
    // Hidden so that its 4 px top margin takes no room until setFooter() shows it.
    m_footerSlot->setVisible(false);
    contentLayout()->addWidget(m_footerSlot);
    contentLayout()->addStretch(1);
    applySizes();
}

void StatTile::setValue(const QString &value)
{
    m_value->setText(value);
}

void StatTile::setValueColor(const QColor &color)
{
    m_value->setColor(color);
}

void StatTile::setFooter(QWidget *footer)
{
    // A second footer is stacked under the first, not swapped for it.
    m_footerSlot->layout()->addWidget(footer);
    m_footerSlot->setVisible(true);
}

QString StatTile::value() const
{
    return m_value->text();
}

void StatTile::resizeEvent(QResizeEvent *event)
{
    applySizes();
    SectionCard::resizeEvent(event);
}

void StatTile::applySizes()
{
    const bool compact = isCompactWidth(this);
    // m_sized lets the first call through even when the tile is not compact, as m_compact starts
    // false.
    if (m_sized && compact == m_compact)
        return;
    m_sized = true;
    m_compact = compact;
    setPadding(compact ? 12 : 20);
    m_label->setFont(appFont(compact ? 12 : 14, 500));
    m_value->setFont(appFont(compact ? 24 : 30, 600));
}
