/*
 * Lays out icon, title and badge in one row; the badge is built once and later only shown, hidden
 * or relabelled by setCount().
 */
#include "ui/sectiontitle.h"

#include "ui/badgechip.h"
#include "ui/clampedlabel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

class TitleIcon : public QWidget
{
public:
    explicit TitleIcon(AppIcon icon)
        : m_icon(icon)
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), m_icon, 20, AppColor::brand);
    }

private:
    AppIcon m_icon;
};

} // namespace

SectionTitle::SectionTitle(AppIcon icon, const QString &title, std::optional<QString> count, QWidget *parent)
    : QWidget(parent)
    , m_badge(new BadgeChip(QString(), AppColor::text, true))
{
    auto *titleLabel = new ClampedLabel(title);
    titleLabel->setFont(appFont(16, 600));
    titleLabel->setColor(AppColor::text);
    m_badge->setBackground(Qt::transparent);
    m_badge->setBorderColor(AppColor::outline);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new TitleIcon(icon), 0, Qt::AlignVCenter);
    layout->addWidget(titleLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_badge, 0, Qt::AlignVCenter);
    // Takes the spare width, so the badge stays right behind the title instead of drifting to the
    // far end.
    layout->addStretch(1);
    // Comes after the layout has made the badge a child: showing a widget that has no parent would
    // open it as a window.
    setCount(std::move(count));
}

void SectionTitle::setCount(std::optional<QString> count)
{
    // Only nullopt hides the badge; an empty string still counts as given and shows it.
    m_badge->setVisible(count.has_value());
    if (count)
        m_badge->setLabel(*count);
}
