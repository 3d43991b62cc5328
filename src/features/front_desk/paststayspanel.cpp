/*
 * Shows the past stays in a panel that opens and closes at a click on its header. Each change of
 * the stays query runs rebuild(), which filters the stays by the clock and updates the count, the
 * empty note and the model, also while the panel is closed. Opening only shows the body, and the
 * list inside attaches and measures its rows in response.
 */
#include "features/front_desk/paststayspanel.h"

#include "ui/theme.h"
#include "core/rooms/roomqrs.h"
#include "features/front_desk/frontdeskservices.h"
#include "features/front_desk/paststayslist.h"
#include "platform/clock.h"
#include "ui/badgechip.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The tappable header: history icon, title, count badge and the expand arrow at the end.
class PanelHeader : public QAbstractButton
{
public:
    // The two slots are empty widgets that only reserve room in the layout; paintEvent() draws the
    // icons over their geometry. The hover attribute brings a repaint when the mouse enters or
    // leaves, which the background depends on.
    PanelHeader(BadgeChip *count, QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(QStringLiteral("Past stays"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(8);
        m_iconSlot = new QWidget;
        m_iconSlot->setFixedSize(20, 20);
        layout->addWidget(m_iconSlot);
        auto *title = new QLabel(QStringLiteral("Past stays"));
        title->setFont(appFont(16, 600));
        layout->addWidget(title);
        layout->addWidget(count);
        layout->addStretch(1);
        m_arrowSlot = new QWidget;
        m_arrowSlot->setFixedSize(24, 24);
        layout->addWidget(m_arrowSlot);
    }

    void setExpanded(bool expanded)
    {
        m_expanded = expanded;
        update();
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Pressed gives the full background colour, hovering alone a fainter one.
        if (underMouse() || isDown()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 8, 8);
            painter.fillPath(path, AppColor::withOpacity(AppColor::lightSurface, isDown() ? 1.0 : 0.6));
        }
        paintIcon(painter, QRectF(m_iconSlot->geometry()), FrontDeskIcons::history, 20, AppColor::mutedText);
        paintIcon(painter, QRectF(m_arrowSlot->geometry()),
                  m_expanded ? FrontDeskIcons::expandLess : Icons::expandMore, 24, AppColor::mutedText);
    }

private:
    QWidget *m_iconSlot;
    QWidget *m_arrowSlot;
    bool m_expanded = false;
};

} // namespace

PastStaysPanel::PastStaysPanel(FrontDeskServices &services, QWidget *parent)
    : SectionCard(parent)
    , m_services(services)
    , m_count(new BadgeChip(QStringLiteral("0"), AppColor::mutedText, true))
    , m_body(new QWidget)
    , m_empty(new QLabel(QStringLiteral("No past stays yet.")))
    , m_model(new PastStaysModel(this))
    , m_list(new PastStaysView)
{
    auto *header = new PanelHeader(m_count);
    // m_header has the base type, as PanelHeader is local to this source; setExpanded() casts it
    // back, so nothing else may be assigned to it.
    m_header = header;
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    addWidget(m_header);

    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 16, 0, 0);
    bodyLayout->setSpacing(0);
    m_empty->setFont(appFont(14));
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    bodyLayout->addWidget(m_empty);
    m_list->setModel(m_model);
    bodyLayout->addWidget(m_list);
    addWidget(m_body);
    // Closed at first, in line with m_expanded. Hidden along with the body, the list does not
    // measure the rows that the rebuild() below gives it.
    m_body->hide();

    services.stays->watch(this, [this] { rebuild(); });
    rebuild();
}

// The flag, the arrow and the body change together here; setting one elsewhere would leave the
// arrow pointing the wrong way.
void PastStaysPanel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    static_cast<PanelHeader *>(m_header)->setExpanded(expanded);
    m_body->setVisible(expanded);
}

void PastStaysPanel::rebuild()
{
    QList<Stay> past;
    // No loading or error state of its own: anything but a value is an empty history.
    if (const auto &stays = m_services.stays->data(); stays && m_services.stays->status() != QueryStatus::error) {
        // Read once, so that all stays are judged at the same moment. The past ones keep the
        // query's order.
        const QDateTime now = m_services.clock.now();
        for (const Stay &stay : *stays) {
            if (isPastStay(stay, now))
                past.append(stay);
        }
    }
    m_count->setLabel(QString::number(past.size()));
    m_empty->setVisible(past.isEmpty());
    // While the body is hidden this only notes the wish; the list appears when the panel opens.
    m_list->setVisible(!past.isEmpty());
    // Set last: a list just hidden for want of stays measures nothing at this reset, and one just
    // shown measures the new rows.
    m_model->setStays(std::move(past));
}
