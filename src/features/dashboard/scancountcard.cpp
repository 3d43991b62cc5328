/*
 * Shows one count as a card, with a title and an accent-coloured icon above a large number, over a
 * rounded background drawn behind the child widgets. The optional count becomes text through
 * scanCountText, both at construction, when there is no value yet, and in setValue. The labels are
 * the only store of title and value, and the getters read them back as shown text.
 */
#include "features/dashboard/scancountcard.h"

#include "core/dashboard/menuscans.h"
#include "ui/clampedlabel.h"
#include "ui/icons.h"
#include "ui/screenwidth.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr AppIcon qrScannerIcon{0xf206};

class AccentIcon : public QWidget
{
public:
    explicit AccentIcon(const QColor &color)
        : m_color(color)
    {
        // Matches the icon size passed to paintIcon, and keeps the layout from stretching the
        // widget.
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), qrScannerIcon, 16, m_color);
    }

private:
    QColor m_color;
};

} // namespace

ScanCountCard::ScanCountCard(const QString &title, const QColor &accent, QWidget *parent)
    : QWidget(parent)
    , m_title(new ClampedLabel(title))
    , m_value(new QLabel(scanCountText(std::nullopt)))
{
    m_title->setFont(appFont(13, 500));
    m_title->setColor(AppColor::mutedText);
    // Without this the label would guess the format from its text and could treat it as rich text.
    m_value->setTextFormat(Qt::PlainText);
    m_value->setFont(appFont(26, 600));
    QPalette palette = m_value->palette();
    palette.setColor(QPalette::WindowText, AppColor::text);
    m_value->setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addWidget(m_title, 1);
    top->addWidget(new AccentIcon(accent), 0, Qt::AlignVCenter);
    layout->addLayout(top);
    layout->addWidget(m_value);
    // Takes up spare height, so the title and count stay at the top when the card is made taller
    // than its content.
    layout->addStretch(1);
}

void ScanCountCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

void ScanCountCard::setValue(std::optional<qint64> value)
{
    m_value->setText(scanCountText(value));
}

QString ScanCountCard::title() const
{
    return m_title->text();
}

QString ScanCountCard::valueText() const
{
    return m_value->text();
}

void ScanCountCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Moved in by half a pixel so that the 1 wide outline falls on whole pixels and is not
    // clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, AppColor::pageBackground);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawPath(path);
}

void ScanCountCard::resizeEvent(QResizeEvent *event)
{
    // The margins are chosen here because they depend on the current width. Qt sends a resize
    // event before a widget is first shown, so they are in place for the first painting.
    const int margin = isCompactWidth(this) ? 16 : 20;
    layout()->setContentsMargins(margin, margin, margin, margin);
    QWidget::resizeEvent(event);
}
