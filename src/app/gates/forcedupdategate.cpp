/*
 * Swaps the whole app for a blocking screen while the update state demands a newer version. The
 * constructor puts the child in a stacked layout, subscribes to the state and runs apply() once;
 * each later change runs it again. apply() either brings the child forward or builds the screen on
 * first need, fills it from the state and raises it. The child never leaves the stack, so the same
 * widget comes back when the requirement lifts.
 */
#include "app/gates/forcedupdategate.h"

#include "app/shell/updateactionbutton.h"
#include "ui/theme.h"
#include "core/update/updatestate.h"
#include "ui/icons.h"
#include "ui/linearprogress.h"
#include "ui/modaloverlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QLabel *centredLabel(const QFont &font, const QColor &color)
{
    auto *label = new QLabel;
    // Error messages from the update state land in such a label, so markup characters in them must
    // show literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Holds widget with space above or below it, so that hiding the box hides the space too.
QWidget *spaced(QWidget *widget, int above, int below)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, above, 0, below);
    layout->addWidget(widget);
    return box;
}

} // namespace

ForcedUpdateGate::ForcedUpdateGate(QWidget *child, const State<UpdateState> &state, std::function<void()> install,
                                   QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_install(std::move(install))
    , m_child(child)
    , m_stack(new QStackedLayout(this))
{
    // The first widget added to a QStackedLayout becomes current, so the child shows until apply()
    // decides otherwise.
    m_stack->addWidget(m_child);
    connect(&m_state, &StateNotifier::changed, this, &ForcedUpdateGate::apply);
    // The signal reports only changes; a requirement already present in the state would go
    // unnoticed without this call.
    apply();
}

// Built the first time an update is required: almost every run never needs it, and the
// window's first frame waits for whatever the start-up builds.
void ForcedUpdateGate::buildScreen()
{
    m_screen = new QWidget;
    m_explanation = centredLabel(appFont(14), AppColor::mutedText);
    m_error = centredLabel(appFont(13), AppColor::error);
    m_progress = new LinearProgress;
    m_action = new UpdateActionButton(QStringLiteral("Update"), AppButtonSize::h40, m_install);

    auto *icon = new QLabel;
    icon->setPixmap(iconPixmap(Icons::systemUpdate, 48, AppColor::brand, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignHCenter);

    QLabel *title = centredLabel(appFont(22, 700), AppColor::text);
    title->setText(QStringLiteral("Please update to continue"));

    m_action->setFullWidth(true);

    auto *column = new QWidget;
    column->setMaximumWidth(columnWidth);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(icon);
    content->addSpacing(16);
    content->addWidget(title);
    content->addSpacing(8);
    content->addWidget(m_explanation);
    // addWidget() makes the box the label's parent, and apply() hides the box through
    // parentWidget(). Another widget put between the two would break that; the same holds for the
    // progress bar.
    content->addWidget(spaced(m_error, 12, 0));
    content->addSpacing(20);
    content->addWidget(spaced(m_progress, 0, 12));
    content->addWidget(m_action);

    m_screen->setAutoFillBackground(true);
    QPalette background = m_screen->palette();
    background.setColor(QPalette::Window, AppColor::pageBackground);
    m_screen->setPalette(background);
    // The column takes up to its maximum width; what is left goes to both sides equally.
    auto *row = new QHBoxLayout;
    // In a window 1000 wide the margins leave 952; the column stops at 420 and each side gets
    // about 266.
    row->addStretch(1);
    row->addWidget(column, 100);
    row->addStretch(1);
    auto *centre = new QVBoxLayout(m_screen);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(1);

    m_stack->addWidget(m_screen);
}

bool ForcedUpdateGate::isBlocking() const
{
    return m_screen && m_stack->currentWidget() == m_screen;
}

void ForcedUpdateGate::apply()
{
    const UpdateState &state = m_state.value();
    if (!isUpdateRequired(state)) {
        m_stack->setCurrentWidget(m_child);
        return;
    }
    if (!m_screen)
        buildScreen();
    // Both current and manifest are dereferenced here, which relies on isUpdateRequired() being
    // true only when both are set.
    m_explanation->setText(QStringLiteral("This version (%1) no longer works with the server. Version %2 is ready and "
                                          "takes a few seconds to install.")
                               .arg(state.current->toString(), state.manifest->version.toString()));
    // An error still held by the state in another phase, such as during a new download, stays
    // hidden.
    const bool showError = state.phase == UpdatePhase::failed && state.error;
    m_error->setText(showError ? *state.error : QString());
    m_error->parentWidget()->setVisible(showError);
    m_progress->parentWidget()->setVisible(state.phase == UpdatePhase::downloading);
    m_progress->setProgress(state.progress);
    m_action->apply(state);
    // Progress changes arrive while the screen is already up; they refresh the texts above but
    // must not repeat the switch.
    if (m_stack->currentWidget() == m_screen)
        return;
    // There is no way past the gate but installing: no dialog of the app stays open above it.
    ModalOverlay::closeAllIn(window());
    m_stack->setCurrentWidget(m_screen);
}
