/*
 * Shows an update's state as a strip with a message, two buttons and a progress bar. Each change
 * of the observed state runs apply(), which refreshes every part from that one value and then lets
 * arrangeGroups() choose between a row and a column. Resizing repeats only the arranging, since
 * the content stays the same. The banner keeps a reference to the state, so the state must outlive
 * it.
 */
#include "app/shell/updatebanner.h"

#include "app/shell/updateactionbutton.h"
#include "ui/theme.h"
#include "core/update/updatestate.h"
#include "ui/icons.h"
#include "ui/linearprogress.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace {

constexpr int iconSize = 18;
constexpr int iconGap = 8;
constexpr int groupGap = 16;
constexpr QMargins stripMargins(16, 10, 16, 10);

// Wraps text in a styled span. The text is escaped here, so callers pass it raw; the style goes in
// as it is and must already be valid inside the attribute. Both values go through one arg() call,
// so a "%1" inside the text is not taken for a placeholder.
QString span(const QString &style, const QString &text)
{
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

} // namespace

// Without a manifest there is no version to name, so the result is empty. A failed phase that
// carries no error text falls through to the notes, and the reopening line is added after the
// notes rather than in place of them.
QString updateBannerMessage(const UpdateState &state)
{
    if (!state.manifest)
        return {};
    const QString separator = QStringLiteral(" — ");
    QString message = span(QStringLiteral("font-weight:600"),
                           QStringLiteral("Quorvane Admin ") + state.manifest->version.toString()
                               + QStringLiteral(" is available"));
    if (state.phase == UpdatePhase::failed && state.error)
        message += span(QStringLiteral("color:%1").arg(AppColor::error.name()), separator + *state.error);
    else if (state.manifest->notes)
        message += (separator + *state.manifest->notes).toHtmlEscaped();
    if (state.phase == UpdatePhase::installing)
        message += (separator + QStringLiteral("the app will reopen in a moment.")).toHtmlEscaped();
    return message;
}

// The child widgets are made without a parent and get one when their layouts are installed on the
// banner. The closing apply() is needed because the signal reports only later changes, not the
// state at construction.
UpdateBanner::UpdateBanner(const State<UpdateState> &state, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_message(new QLabel)
    , m_later(new AppButton(QStringLiteral("Later"), AppButtonVariant::tertiaryGray, AppButtonSize::h32))
    , m_action(new UpdateActionButton(QStringLiteral("Update now"), AppButtonSize::h32, std::move(actions.install)))
    , m_buttons(new QWidget)
    , m_groups(new QBoxLayout(QBoxLayout::LeftToRight))
    , m_progress(new LinearProgress)
{
    m_later->setAction(std::move(actions.later));

    auto *icon = new QLabel;
    icon->setPixmap(iconPixmap(Icons::systemUpdate, iconSize, AppColor::brand, devicePixelRatioF()));
    icon->setFixedSize(iconSize, iconSize);

    // Only the version's text, escaped notes and errors reach the markup.
    m_message->setTextFormat(Qt::RichText);
    m_message->setWordWrap(true);
    m_message->setFont(appFont(13));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, AppColor::text);
    m_message->setPalette(palette);

    auto *offer = new QHBoxLayout;
    offer->setContentsMargins(0, 0, 0, 0);
    offer->setSpacing(iconGap);
    offer->addWidget(icon, 0, Qt::AlignVCenter);
    offer->addWidget(m_message, 1);

    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    buttons->addWidget(m_later);
    buttons->addWidget(m_action);

    m_groups->setContentsMargins(0, 0, 0, 0);
    m_groups->setSpacing(groupGap);
    m_groups->addLayout(offer, 1);
    m_groups->addWidget(m_buttons, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(stripMargins);
    column->setSpacing(8);
    column->addLayout(m_groups);
    column->addWidget(m_progress);

    connect(&m_state, &StateNotifier::changed, this, &UpdateBanner::apply);
    apply();
}

// Arranging comes last because it measures the message just set and the button row, which is
// narrower while "Later" is hidden.
void UpdateBanner::apply()
{
    const UpdateState &state = m_state.value();
    setVisible(isUpdateOffered(state));
    m_message->setText(updateBannerMessage(state));
    m_later->setVisible(!isUpdateBusy(state));
    m_action->apply(state);
    m_progress->setVisible(state.phase == UpdatePhase::downloading);
    m_progress->setProgress(state.progress);
    arrangeGroups();
}

void UpdateBanner::arrangeGroups()
{
    // The buttons sit at the right end while the message fits on one line beside them,
    // else they move below it.
    QTextDocument text;
    text.setDefaultFont(m_message->font());
    text.setHtml(m_message->text());
    // The label wraps its text, so its own size hint does not tell the one-line width; the
    // unwrapped document's ideal width does. The fixed parts add up to 16 + 18 + 8 + 16 + 16 = 74,
    // so a 300 wide message beside 200 wide buttons needs 574: at 573 the buttons drop below.
    const int oneLine = stripMargins.left() + iconSize + iconGap + qCeil(text.idealWidth()) + groupGap
        + m_buttons->sizeHint().width() + stripMargins.right();
    const bool sideBySide = width() >= oneLine;
    m_groups->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_groups->setAlignment(m_buttons, sideBySide ? Qt::AlignVCenter : Qt::AlignLeft);
}

void UpdateBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeGroups();
}

// The tint is only 8% opaque, so the page background is filled in first for it to blend with; the
// outline then covers the bottom pixel row.
void UpdateBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColor::pageBackground);
    painter.fillRect(rect(), AppColor::withOpacity(AppColor::brand, 0.08));
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppColor::outline);
}
