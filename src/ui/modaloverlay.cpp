#include "ui/modaloverlay.h"

#include "ui/focustrap.h"
#include "ui/theme.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int sideMargin = 16;
constexpr int verticalMargin = 24;

// Where the focus goes when a modal opens: the field the form named by giving it the focus
// while it was built or shown, else the first widget of the content that takes the focus by Tab (a
// scroll area only moves the view, so it is passed over), else none.
QWidget *initialFocus(QWidget *content, QWidget *named)
{
    if (named && content->isAncestorOf(named) && named->isVisibleTo(content) && named->isEnabled())
        return named;
    for (QWidget *widget = content->nextInFocusChain(); widget && widget != content && content->isAncestorOf(widget);
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(content) && widget->isEnabled()
            && !qobject_cast<QAbstractScrollArea *>(widget))
            return widget;
    }
    return nullptr;
}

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
    , m_focusTrap(new FocusTrap(this))
{
    // Read before the content moves into the panel, which takes the focus off it.
    QWidget *named = content->focusWidget();
    m_panel = new Panel(form, content, this);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_window->installEventFilter(this);
    // The content asks the panel for another size when it grows or shrinks (a message under a
    // field, a section shown): the panel follows it.
    m_panel->installEventFilter(this);
    // A question about a card or page that is gone would act on nothing, or on the wrong thing.
    connect(context, &QObject::destroyed, this, &ModalOverlay::close);
    m_focusReturn.remember(this);
    m_focusTrap->setActive(true);
    place();
    show();
    raise();
    // A form may also name its field once shown. The overlay itself holds the focus when the
    // content has nothing to focus, for Escape.
    if (QWidget *shown = content->focusWidget())
        named = shown;
    if (QWidget *first = initialFocus(content, named))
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
    m_focusTrap->setActive(false);
    m_focusReturn.handBack(this);
    hide();
    deleteLater();
    Q_EMIT closed();
}

void ModalOverlay::dismiss()
{
    close();
}

void ModalOverlay::closeAllIn(QWidget *window)
{
    for (ModalOverlay *overlay : window->findChildren<ModalOverlay *>(Qt::FindDirectChildrenOnly))
        overlay->close();
    // The pickers and the print dialog are dialogs of the window: dismissed, as by "Cancel".
    for (QDialog *dialog : window->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible())
            dialog->reject();
    }
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_window && event->type() == QEvent::Resize)
        || (watched == m_panel && event->type() == QEvent::LayoutRequest))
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
