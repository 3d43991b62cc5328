/*
 * Builds the sign-in frame as nested layouts inside a transparent scroll area and keeps its column
 * centred as widths change. Resizing or showing the frame runs applyWidth, which picks the compact
 * or the wide form and then calls placeColumn. A resize of the viewport alone goes through the
 * event filter straight to placeColumn. m_compact is the shared state: applyWidth sets it, and
 * placeColumn and logo() read it, so it has to be settled before the column is placed.
 */
#include "ui/authlayout.h"

#include "ui/applogo.h"
#include "ui/theme.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor gradientBottom(0xDF, 0xE8, 0xED);
constexpr int verticalMargin = 24;

int sideMargin(bool compact)
{
    return compact ? 16 : 24;
}

int cardPadding(bool compact)
{
    return compact ? 20 : 32;
}

// The white card of the sign-in screens: the cards' decoration (white, 1-wide outline, faint
// shadow of 1 below blurred over 3) with corners of 16 instead of 12.
class AuthCard final : public QWidget
{
public:
    static constexpr qreal radius = 16;
    static constexpr int shadowSpace = 2;

    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF body = QRectF(rect()).adjusted(0, 0, 0, -shadowSpace);
        QColor shade = AppColor::text;
        // The blur is imitated by three stacked translucent shapes, each half a unit wider at the
        // sides and bottom than the last. Their alphas come out of integer division as 13, 6 and
        // 4, so the shade is strongest next to the card and fades outwards.
        for (int step = 0; step < 3; ++step) {
            shade.setAlpha(13 / (step + 1));
            QPainterPath path;
            path.addRoundedRect(body.translated(0, 1).adjusted(-step * 0.5, 0, step * 0.5, step * 0.5 + 0.5), radius, radius);
            painter.fillPath(path, shade);
        }
        QPainterPath path;
        // The half-unit inset keeps the whole 1-wide outline inside the body, since a pen is
        // centred on its path. The radius shrinks by the same half so that the corners stay
        // concentric.
        path.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        painter.fillPath(path, AppColor::surface);
        painter.setPen(QPen(AppColor::outline, 1));
        painter.drawPath(path);
    }
};

QLabel *centredLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Without this the label would guess the format, and a text that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

} // namespace

// The initialisers depend on the order of the members in the class: m_column must exist before the
// logos and the card that take it as parent, and m_card before its layout.
AuthLayout::AuthLayout(const QString &title, const QString &subtitle, QWidget *body, QWidget *footer,
                       QWidget *header, QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
    , m_largeLogo(new AppLogo(true, m_column))
    , m_smallLogo(new AppLogo(false, m_column))
    , m_card(new AuthCard(m_column))
    , m_cardLayout(new QVBoxLayout(m_card))
{
    auto *columnLayout = new QVBoxLayout(m_column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(m_largeLogo, 0, Qt::AlignHCenter);
    columnLayout->addWidget(m_smallLogo, 0, Qt::AlignHCenter);
    columnLayout->addSpacing(24);
    m_title = centredLabel(title, TextStyle::headlineSmall, m_column);
    columnLayout->addWidget(m_title);
    columnLayout->addSpacing(8);
    m_subtitle = centredLabel(subtitle, TextStyle::bodyLarge, m_column);
    QPalette palette = m_subtitle->palette();
    palette.setColor(QPalette::WindowText, AppColor::mutedText);
    m_subtitle->setPalette(palette);
    columnLayout->addWidget(m_subtitle);
    columnLayout->addSpacing(32);
    if (header) {
        columnLayout->addWidget(header);
        columnLayout->addSpacing(32);
    }
    columnLayout->addWidget(m_card);

    m_cardLayout->setSpacing(0);
    m_cardLayout->addWidget(body);
    m_cardLayout->addSpacing(16);
    m_cardLayout->addWidget(footer);

    auto *content = new QWidget;
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setSpacing(0);
    // Equal stretches above and below centre the column vertically while there is height to spare.
    // They shrink to nothing when the column is taller than the viewport, and then it scrolls.
    m_contentLayout->addStretch(1);
    m_contentLayout->addWidget(m_column);
    m_contentLayout->addStretch(1);

    // The gradient behind shows through the scroll area, which draws nothing of its own.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
    m_scroll->viewport()->setAutoFillBackground(false);
    // The viewport can change width while this widget keeps its size, for instance when the
    // vertical scroll bar appears, and resizeEvent would not notice.
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // Comes last because it touches both logos, both layouts and the viewport.
    applyWidth();
}

QString AuthLayout::title() const
{
    return m_title->text();
}

QString AuthLayout::subtitle() const
{
    return m_subtitle->text();
}

void AuthLayout::setTexts(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
}

const AppLogo *AuthLayout::logo() const
{
    return m_compact ? m_smallLogo : m_largeLogo;
}

void AuthLayout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, gradientBottom);
    painter.fillRect(rect(), gradient);
}

void AuthLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void AuthLayout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window may have been sized before this layout was put in it.
    applyWidth();
}

// Watches without consuming: the event goes on to the base class, so the viewport still handles
// its own resize.
bool AuthLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        placeColumn();
    return QWidget::eventFilter(watched, event);
}

// Switches between the two forms. The limit itself counts as wide: 479 is compact, 480 is not.
// Until this widget is put into a window, window() is the widget itself, so an early result may
// change later.
void AuthLayout::applyWidth()
{
    // Compactness follows the window, as the other width rules of the console do.
    m_compact = window()->width() < compactWidthLimit;
    m_largeLogo->setVisible(!m_compact);
    m_smallLogo->setVisible(m_compact);
    const int padding = cardPadding(m_compact);
    // AuthCard leaves the last shadowSpace units of its height to the shadow, so the bottom margin
    // grows by as much to make the visible padding equal on all sides.
    m_cardLayout->setContentsMargins(padding, padding, padding, padding + AuthCard::shadowSpace);
    placeColumn();
}

void AuthLayout::placeColumn()
{
    // The column takes the width left inside the margins, up to its maximum, centred.
    const int side = sideMargin(m_compact);
    const int room = m_scroll->viewport()->width() - 2 * side;
    // For a viewport 1001 wide and not compact, room is 953 and extra 505, giving margins of 276
    // and 277 and a column of exactly 448. Taking the right half as the remainder keeps the odd
    // unit from being lost. In a narrow viewport extra is 0 and the plain side margins apply.
    const int extra = std::max(0, room - maxColumnWidth);
    const int left = side + extra / 2;
    const int right = side + extra - extra / 2;
    m_contentLayout->setContentsMargins(left, verticalMargin, right, verticalMargin);
}
