/*
 * Lays out a list row as badge, text column and actions inside the section card's content layout.
 * The constructor builds all the parts once; the setters then change them in place, and the
 * subtitle and the action box are shown only when they have something to hold.
 */
#include "ui/infocard.h"

#include "ui/clampedlabel.h"
#include "ui/iconbadge.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>

// m_actionsLayout is constructed on m_actions, so m_actions must stay declared before it in the
// class.
InfoCard::InfoCard(const QString &title, const QString &subtitle, QWidget *parent)
    : SectionCard(parent)
    , m_leading(new IconBadge({}, 40, 20, 10, this))
    , m_title(new ClampedLabel(title))
    , m_subtitle(new QLabel(subtitle))
    , m_actions(new QWidget)
    , m_actionsLayout(new QHBoxLayout(m_actions))
{
    setPadding(16);
    m_title->setFont(appFont(15, 600));
    m_title->setColor(AppColor::text);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true);
    m_subtitle->setFont(appFont(13));
    // At most two lines.
    m_subtitle->setMaximumHeight(2 * m_subtitle->fontMetrics().lineSpacing() + 1);
    setSubtitleColor(AppColor::mutedText);
    m_subtitle->setVisible(!subtitle.isEmpty());

    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->setContentsMargins(0, 0, 0, 0);
    text->addWidget(m_title);
    text->addWidget(m_subtitle);
    // Takes up spare height, so the texts stay at the top beside the badge.
    text->addStretch(1);

    // With the row spacing of 12 this leaves 16 between the text and the first action.
    m_actionsLayout->setContentsMargins(4, 0, 0, 0);
    m_actionsLayout->setSpacing(0);
    m_actions->setVisible(false);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_leading, 0, Qt::AlignTop);
    row->addLayout(text, 1);
    row->addWidget(m_actions, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(row);
}

void InfoCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

void InfoCard::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    // A hidden label takes no room in the layout, so the title stands alone without the gap of 2.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void InfoCard::setSubtitleColor(const QColor &color)
{
    // A style sheet, not the palette: under the application's style sheet a palette set after
    // the label was first styled is put back to the first one when the card is placed.
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
}

void InfoCard::setLeadingIcon(AppIcon icon)
{
    m_leading->setIcon(icon);
}

void InfoCard::setLeadingColor(const QColor &color)
{
    m_leading->setFill(color);
}

void InfoCard::addAction(QWidget *action)
{
    // The layout makes the action a child of m_actions, which then owns it.
    m_actionsLayout->addWidget(action);
    m_actions->setVisible(true);
}

QString InfoCard::title() const
{
    return m_title->text();
}

QString InfoCard::subtitle() const
{
    return m_subtitle->text();
}
