/*
 * Slides a panel over the parent widget and dims what lies behind it. One number, m_progress, runs
 * from 0 (panel outside the left edge) to 1 (fully in) and drives both the panel's position and
 * the dimming. m_open holds the wanted state and changes at once, while the animation catches up.
 */
#include "app/shell/navdrawer.h"

#include "ui/theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

NavDrawer::NavDrawer(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_panel(new QWidget(this))
    , m_animation(new QVariantAnimation(this))
{
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, AppColor::surface);
    m_panel->setPalette(palette);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);

    setFocusPolicy(Qt::StrongFocus);
    m_animation->setDuration(250);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
    // The end of an opening slide arrives here too, and then the drawer must stay visible.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            hide();
    });
    // The drawer is in no layout, so it watches its parent, which must not be null, to follow its
    // size.
    parent->installEventFilter(this);
    hide();
}

void NavDrawer::open()
{
    if (m_open)
        return;
    m_open = true;
    fitToParent();
    // This has to come before setFocus, which moves the focus to the drawer.
    m_focusReturn.remember(this);
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
    m_animation->stop();
    // Starting from the current progress lets a slide turn round midway: reopened at 0.4, the
    // panel goes on from there without a jump.
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(1.0);
    m_animation->start();
}

void NavDrawer::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_focusReturn.handBack(this);
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(0.0);
    m_animation->start();
}

// There is no early return on a closed drawer, because after close() the panel may still be
// sliding and has to be stopped.
void NavDrawer::closeNow()
{
    m_open = false;
    m_focusReturn.handBack(this);
    m_animation->stop();
    setProgress(0);
    hide();
}

void NavDrawer::setProgress(qreal progress)
{
    m_progress = progress;
    // Progress 0 puts the panel at x -288, 0.25 at -216 and 1 at 0.
    m_panel->move(qRound((progress - 1) * panelWidth), 0);
    update();
}

void NavDrawer::fitToParent()
{
    setGeometry(parentWidget()->rect());
    m_panel->setGeometry(qRound((m_progress - 1) * panelWidth), 0, panelWidth, height());
}

void NavDrawer::paintEvent(QPaintEvent *)
{
    // The page behind dims with the slide.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, qRound(0.54 * 255 * m_progress)));
}

void NavDrawer::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void NavDrawer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool NavDrawer::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden drawer can skip this, as open() fits it to the parent before showing it.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        fitToParent();
    return QWidget::eventFilter(watched, event);
}
