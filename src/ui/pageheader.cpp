/*
 * Lays out a title block and a row of actions side by side or stacked, depending on the width. A
 * resize goes to applyWidth, which switches fonts, direction, alignment and stretch together.
 * heightForWidth works out the same arrangement for a width the header may not have yet, so its
 * spacings and fonts must stay in step with the constructor and applyWidth.
 */
#include "ui/pageheader.h"

#include "ui/flowlayout.h"
#include "ui/screenwidth.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>

PageHeader::PageHeader(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title))
    , m_subtitle(new QLabel(subtitle))
    , m_titleBlock(new QWidget)
    , m_actions(new QWidget)
    , m_actionsLayout(new FlowLayout(m_actions, 8))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    for (QLabel *label : {m_title, m_subtitle}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    applyTextStyle(m_subtitle, TextStyle::bodyMedium);
    QPalette muted = m_subtitle->palette();
    muted.setColor(QPalette::WindowText, AppColor::mutedText);
    m_subtitle->setPalette(muted);
    m_subtitle->setVisible(!subtitle.isEmpty());

    auto *titleLayout = new QVBoxLayout(m_titleBlock);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(4);
    titleLayout->addWidget(m_title);
    titleLayout->addWidget(m_subtitle);

    m_actions->setVisible(false);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
    m_layout->addWidget(m_titleBlock, 1);
    m_layout->addWidget(m_actions, 1);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The limit itself counts as wide. As m_stacked starts out true, this call gets past the early
    // return and sets the fonts and alignments.
    applyWidth(compactWidthLimit);
}

void PageHeader::setTitle(const QString &title)
{
    m_title->setText(title);
}

void PageHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void PageHeader::addAction(QWidget *action)
{
    m_actionsLayout->addWidget(action);
    m_actions->setVisible(true);
}

// Stacked, the heights add up: a title block of 40 and actions of 36 give 40 + 16 + 36 = 92. Side
// by side the taller half decides, and at width 800 each half has (800 - 16) / 2 = 392.
int PageHeader::heightForWidth(int width) const
{
    const bool stacked = width < compactWidthLimit;
    const auto textHeight = [](const QLabel *label, const QFont &font, int room) {
        // The very tall rectangle leaves the wrapped text free to grow; the width is kept at 1 or
        // more.
        return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, room), 100000), Qt::TextWordWrap, label->text()).height();
    };
    const auto titleBlockHeight = [&](int room) {
        // The font follows the width asked about, since the label may still carry the font of the
        // other arrangement.
        int height = textHeight(m_title, textStyleFont(stacked ? TextStyle::headlineSmall : TextStyle::headlineLarge), room);
        // isHidden() tells only of an explicit hide, so the height is also right before the header
        // is on screen. The 4 is the title layout's spacing.
        if (!m_subtitle->isHidden())
            height += 4 + textHeight(m_subtitle, m_subtitle->font(), room);
        return height;
    };
    const bool hasActions = !m_actions->isHidden();
    if (stacked) {
        const int actions = hasActions ? 16 + m_actionsLayout->heightForWidth(width) : 0;
        return titleBlockHeight(width) + actions;
    }
    if (!hasActions)
        return titleBlockHeight(width);
    const int half = (width - 16) / 2;
    return std::max(titleBlockHeight(half), m_actionsLayout->heightForWidth(half));
}

void PageHeader::resizeEvent(QResizeEvent *event)
{
    applyWidth(width());
    QWidget::resizeEvent(event);
}

void PageHeader::applyWidth(int width)
{
    const bool stacked = width < compactWidthLimit;
    // Most resizes stay on one side of the limit and need no new fonts or layout.
    if (stacked == m_stacked && m_layout->direction() == (stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight))
        return;
    m_stacked = stacked;
    applyTextStyle(m_title, stacked ? TextStyle::headlineSmall : TextStyle::headlineLarge);
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, the title block takes the whole width (its text is left-aligned anyway): aligned
    // left it would get its preferred width only, and wrap into more lines than measured.
    m_layout->setAlignment(m_titleBlock, stacked ? Qt::Alignment() : Qt::AlignVCenter);
    m_layout->setAlignment(m_actions, stacked ? Qt::Alignment() : Qt::AlignVCenter);
    // Side by side, equal stretch gives each part half the width; in a column it would share out
    // spare height instead.
    m_layout->setStretch(0, stacked ? 0 : 1);
    m_layout->setStretch(1, stacked ? 0 : 1);
    m_actionsLayout->setLineAlignment(stacked ? Qt::AlignLeft : Qt::AlignRight);
}
