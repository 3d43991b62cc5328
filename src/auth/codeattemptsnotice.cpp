/*
 * Turns an attempt count and a locked flag into a title, a detail line and a tone. The static
 * functions hold the rules and need no widget; setAttempts() applies their results to the labels
 * and icon and stores the tone, from which paintEvent() draws the box.
 */
#include "auth/codeattemptsnotice.h"

#include "ui/theme.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor amber(0xB4, 0x53, 0x09);
constexpr int iconSize = 16;

} // namespace

QString CodeAttemptsNotice::titleFor(bool locked)
{
    return locked ? QStringLiteral("Too many incorrect attempts") : QStringLiteral("Incorrect code");
}

// Locked wins over any count. A missing count is treated as 0 and so reads as the last attempt; 1
// gives "1 attempt remaining" and 3 gives "3 attempts remaining".
QString CodeAttemptsNotice::detailFor(std::optional<int> attemptsRemaining, bool locked)
{
    if (locked)
        return QStringLiteral("This code no longer works. Request a new one to continue.");
    const int left = attemptsRemaining.value_or(0);
    if (left == 0)
        return QStringLiteral("That was your last attempt — you'll need to request a new code.");
    return QStringLiteral("%1 attempt%2 remaining before this code stops working.")
        .arg(left)
        .arg(left == 1 ? QString() : QStringLiteral("s"));
}

QColor CodeAttemptsNotice::toneFor(std::optional<int> attemptsRemaining, bool locked)
{
    // An unlocked code with 3 attempts left is amber; 2, a missing count, or a locked code with
    // any count gives the error colour.
    if (!locked && attemptsRemaining.value_or(0) > 2)
        return amber;
    return AppColor::error;
}

CodeAttemptsNotice::CodeAttemptsNotice(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_detail(new QLabel(this))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(appFont(14, 500));
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setWordWrap(true);
    m_detail->setFont(appFont(14));
    m_icon->setFixedSize(iconSize, iconSize);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    auto *iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, 2, 0, 0);
    iconColumn->addWidget(m_icon);
    // The stretch holds the icon at the top, beside the title's first line, when the texts wrap
    // and the row grows taller.
    iconColumn->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addLayout(iconColumn);
    row->addLayout(texts, 1);
    // Gives the labels, icon and tone a first value, since m_tone is an invalid colour until it is
    // set.
    setAttempts(std::nullopt, false);
}

void CodeAttemptsNotice::setAttempts(std::optional<int> attemptsRemaining, bool locked)
{
    // The tone is set first because the icon and both label colours below are made from it.
    m_tone = toneFor(attemptsRemaining, locked);
    m_title->setText(titleFor(locked));
    m_detail->setText(detailFor(attemptsRemaining, locked));
    // The pixmap is rendered for the device pixel ratio at this moment and is only made again by
    // the next call.
    m_icon->setPixmap(iconPixmap(Icons::warningAmber, iconSize, m_tone, devicePixelRatioF()));
    for (auto [label, opacity] : {std::pair{m_title, 1.0}, std::pair{m_detail, 0.9}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AppColor::withOpacity(m_tone, opacity));
        label->setPalette(palette);
    }
    // The labels repaint themselves when they change; the box behind them is drawn from m_tone and
    // has to be asked.
    update();
}

QString CodeAttemptsNotice::title() const
{
    return m_title->text();
}

QString CodeAttemptsNotice::detail() const
{
    return m_detail->text();
}

void CodeAttemptsNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::withOpacity(m_tone, 0.3), 1));
    painter.setBrush(AppColor::withOpacity(m_tone, 0.1));
    // A 1 pixel pen is centred on its path, so insetting by half a pixel puts the border on whole
    // pixels and keeps it inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
