#include "ui/modaloverlay.h"

#include "ui/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int sideMargin = 16;
constexpr int verticalMargin = 24;

} // namespace

// The white surface of the dialog or sheet.
class ModalOverlay::Panel : public QWidget
{
public:
    Panel(Form form, QWidget *content, QWidget *parent)
        : QWidget(parent)
        , m_form(form)
        , m_content(content)
    {
        auto *layout = new QVBoxLayout(this);
        // A sheet starts with its drag handle.
        layout->setContentsMargins(form == Form::sheet ? QMargins(16, 36, 16, 16) : QMargins(24, 24, 24, 24));
        layout->addWidget(content);
    }

    // The height the content asks for at a panel width.
    int preferredHeight(int width) const
    {
        const QMargins margins = layout()->contentsMargins();
        const int inner = width - margins.left() - margins.right();
        const int content = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : m_content->sizeHint().height();
        return content + margins.top() + margins.bottom();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        if (m_form == Form::dialog) {
            path.addRoundedRect(QRectF(rect()), 16, 16);
        } else {
            // Square bottom corners: draw the rounded shape taller than the panel.
            path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);
        }
        painter.fillPath(path, AppColor::surface);
        if (m_form == Form::sheet) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColor::withOpacity(AppColor::mutedText, 0.4));
            painter.drawRoundedRect(QRectF((width() - 32) / 2.0, 16, 32, 4), 2, 2);
        }
    }

private:
    Form m_form;
    QWidget *m_content;
};

ModalOverlay::ModalOverlay(QWidget *context, QWidget *content, Form form, int maxWidth, int maxHeight, bool dismissible)
    : QWidget(context->window())
    , m_window(context->window())
    , m_form(form)
    , m_maxWidth(maxWidth)
    , m_maxHeight(maxHeight)
    , m_dismissible(dismissible)
    , m_panel(new Panel(form, content, this))
{
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_window->installEventFilter(this);
    m_focusReturn.remember(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepFocusInside(now); });
    place();
    show();
    raise();
    // Focus the first field or button of the content, else the overlay itself (for Escape).
    QWidget *first = m_panel->nextInFocusChain();
    while (first && first != m_panel && !(m_panel->isAncestorOf(first) && first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    if (first && m_panel->isAncestorOf(first))
        first->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

QWidget *ModalOverlay::panel() const
{
    return m_panel;
}

void ModalOverlay::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_focusReturn.handBack(this);
    hide();
    deleteLater();
    Q_EMIT closed();
}

void ModalOverlay::dismiss()
{
    close();
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 115));
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()) && m_dismissible)
        dismiss();
    event->accept();
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalOverlay::place()
{
    if (!m_window)
        return;
    setGeometry(m_window->rect());
    const int windowWidth = m_window->width();
    const int windowHeight = m_window->height();
    if (m_form == Form::dialog) {
        const int width = std::max(0, std::min(m_maxWidth, windowWidth - 2 * sideMargin));
        const int height = std::max(0, std::min({m_panel->preferredHeight(width), m_maxHeight, windowHeight - 2 * verticalMargin}));
        m_panel->setGeometry((windowWidth - width) / 2, (windowHeight - height) / 2, width, height);
    } else {
        const int height = std::min({m_panel->preferredHeight(windowWidth), m_maxHeight, windowHeight * 9 / 10});
        m_panel->setGeometry(0, windowHeight - height, windowWidth, height);
    }
}

void ModalOverlay::keepFocusInside(QWidget *now)
{
    if (m_closed || !now || now == this || isAncestorOf(now) || now->window() != window())
        return;
    // Only the top-most overlay of a window pulls focus back.
    const QList<ModalOverlay *> overlays = window()->findChildren<ModalOverlay *>(Qt::FindDirectChildrenOnly);
    for (ModalOverlay *overlay : overlays) {
        if (overlay != this && !overlay->m_closed && overlay->isVisible() && overlay->isAncestorOf(now))
            return;
    }
    setFocus(Qt::OtherFocusReason);
}
