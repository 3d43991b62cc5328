/*
 * Queues toast messages and shows them one after another over the bottom edge of a window. A
 * message passes from show into m_waiting, and from there into m_current once nothing is on
 * screen; the host then creates a ToastView for it, places it and starts the timer. When the time
 * is up, dismiss deletes the view and calls showNext, so the queue drains without outside help.
 * The free functions at the end reach a host through the app-wide pointer.
 */
#include "ui/toast.h"

#include "ui/theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A QPointer turns null when the host is destroyed, so appHost cannot return a dangling pointer.
QPointer<ToastHost> g_appHost;

constexpr int maxToastWidth = 560;
constexpr int minToastWidth = 280;
constexpr int windowMargin = 16;
constexpr int bottomMargin = 24;
constexpr qreal cornerRadius = 12;

} // namespace

// The floating toast itself: a rounded box of one or two plain-text lines.
class ToastView : public QWidget
{
public:
    ToastView(const ToastMessage &message, QWidget *parent)
        : QWidget(parent)
        , m_background(message.isError ? AppColor::error : AppColor::inverseSurface)
    {
        // Clicks and hovering go to whatever lies under the toast.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QColor foreground = message.isError ? AppColor::onError : AppColor::onInverseSurface;

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 14, 16, 14);
        layout->setSpacing(2);
        layout->addWidget(makeLine(message.title, appFont(14, 600), foreground));
        if (!message.detail.isEmpty())
            layout->addWidget(makeLine(message.detail, appFont(13), AppColor::withOpacity(foreground, 0.85)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.fillPath(shape, m_background);
    }

private:
    QLabel *makeLine(const QString &text, const QFont &font, const QColor &color)
    {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        return label;
    }

    QColor m_background;
};

ToastHost::ToastHost(QWidget *window, TimerService &timers)
    : QObject(window)
    , m_window(window)
    , m_timer(timers)
{
    window->installEventFilter(this);
}

ToastHost::~ToastHost()
{
    // The view is a child of the window, not of the host, so it would outlive the host. If the
    // window deleted it first, m_view is null and this does nothing.
    delete m_view;
}

ToastHost *ToastHost::appHost()
{
    return g_appHost;
}

void ToastHost::setAppHost(ToastHost *host)
{
    g_appHost = host;
}

ToastHost *ToastHost::nearest(const QWidget *widget)
{
    for (const QWidget *ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        // The constructor makes the window the parent of its host, so a direct child is enough; a
        // deeper search could pick the host of an unrelated branch.
        if (auto *host = ancestor->findChild<ToastHost *>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return appHost();
}

void ToastHost::show(ToastMessage message)
{
    m_waiting.enqueue(std::move(message));
    if (!m_current)
        showNext();
}

QWidget *ToastHost::currentView() const
{
    return m_view;
}

bool ToastHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void ToastHost::showNext()
{
    if (m_waiting.isEmpty() || !m_window)
        return;
    m_current = m_waiting.dequeue();
    m_view = new ToastView(*m_current, m_window);
    place();
    m_view->show();
    m_view->raise();
    m_timer.start(m_current->duration, [this] { dismiss(); });
}

void ToastHost::dismiss()
{
    delete m_view;
    // Reset before showNext: when nothing is waiting, m_current stays empty, which tells the next
    // show to start at once.
    m_current.reset();
    showNext();
}

void ToastHost::place()
{
    if (!m_view || !m_window)
        return;
    const int available = m_window->width() - 2 * windowMargin;
    const int natural = m_view->sizeHint().width();
    // With a window 400 wide, 368 is available: a natural width of 200 grows to 280, and one of
    // 700 shrinks to 368. A window narrower than the two margins gives 0 instead of a negative
    // width.
    const int width = std::max(0, std::min({std::max(natural, minToastWidth), maxToastWidth, available}));
    const int height = m_view->hasHeightForWidth() ? m_view->heightForWidth(width) : m_view->sizeHint().height();
    m_view->setGeometry((m_window->width() - width) / 2, m_window->height() - bottomMargin - height, width, height);
    m_view->raise();
}

void showToast(const QString &message, const QString &detail, bool isError)
{
    if (ToastHost *host = ToastHost::appHost())
        host->show({message, detail, isError});
}

void showErrorToast(const QString &message)
{
    showToast(message, {}, true);
}
