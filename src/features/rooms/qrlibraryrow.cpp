/*
 * Builds and refills the widgets of one library entry: information on one side, a grid of buttons
 * on the other. The constructor creates both halves once and wires the actions that need no link;
 * showRoom then stores the room and link, rewrites the texts and wires or clears the actions that
 * need a link. The button callbacks read the stored room and link at the press, so refilling the
 * row redirects them without building new buttons. Each resize goes through applyWidth, which puts
 * the two halves beside or below each other.
 */
#include "features/rooms/qrlibraryrow.h"

#include "core/rooms/roomqrlibrary.h"
#include "core/rooms/roomqrs.h"
#include "features/rooms/guestlink.h"
#include "features/rooms/roomqrpill.h"
#include "ui/appbutton.h"
#include "ui/flowlayout.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace {

constexpr int padding = 16;
constexpr int actionsWidth = 320;
const QColor activeText(0x05, 0x96, 0x69);
const QColor activeFill = AppColor::withOpacity(QColor(0x10, 0xB9, 0x81), 0.15);

AppButton *actionButton(const QString &label, AppButtonVariant variant = AppButtonVariant::secondaryGray)
{
    auto *button = new AppButton(label, variant, AppButtonSize::h40);
    button->setFullWidth(true);
    return button;
}

// "d MMM yyyy, h:mm a" in English, whatever the system's language.
QString createdText(const QDateTime &createdAt)
{
    return QLocale(QLocale::English).toString(createdAt.toLocalTime(), QStringLiteral("d MMM yyyy, h:mm AP"));
}

} // namespace

QrLibraryRow::QrLibraryRow(QrLibraryRowActions actions, QWidget *parent)
    : BorderedBox(AppColor::surface, 12, parent)
    , m_actions(std::move(actions))
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(16);
    // The stretch of 1 gives spare room to the information, not to the actions.
    m_layout->addWidget(buildInformation(), 1);
    m_actionsBox = buildActions();
    m_layout->addWidget(m_actionsBox);
    // Must come after m_actionsBox is set, because applyWidth changes that box's width limits.
    applyWidth(width());
}

void QrLibraryRow::showRoom(const RoomQr &room, const std::optional<QString> &link)
{
    m_room = room;
    m_link = link;
    m_label->setText(room.label);
    const bool active = isActiveRoomQr(room);
    // An active room gets green text on a translucent green fill; any other status is shown in
    // muted grey.
    m_status->setPill(room.status, active ? activeText : AppColor::mutedText, active ? activeFill : AppColor::lightSurface);
    m_batch->setVisible(room.batchLabel.has_value());
    if (room.batchLabel)
        m_batch->setPill(*room.batchLabel, AppColor::text, AppColor::lightSurface);
    m_subLine->setText(QStringLiteral("Room ") + roomKey(room) + QStringLiteral(" • ") + createdText(room.createdAt));
    m_linkField->setVisible(link.has_value());
    // Without a link the field is hidden and also emptied, so it keeps no link of the room shown
    // before.
    m_linkField->setLink(link.value_or(QString()));

    m_archive->setText(active ? QStringLiteral("Archive") : QStringLiteral("Restore"));
    // The copy and open callbacks dereference m_link at the press, so they may exist only while it
    // holds a value. Clearing them matters when a row that had a link is refilled without one.
    if (link) {
        m_copy->setAction([this] { m_actions.copy(*m_link); });
        m_download->setTaskAction([this] { return m_actions.download(m_room); });
        m_open->setAction([this] { m_actions.open(*m_link); });
    } else {
        m_copy->clearAction();
        m_download->clearAction();
        m_open->clearAction();
    }
}

bool QrLibraryRow::isBusy() const
{
    for (const AppButton *button : {m_preview, m_copy, m_download, m_archive, m_delete, m_open}) {
        if (button->isRunning())
            return true;
    }
    return false;
}

GuestLinkField *QrLibraryRow::linkField() const
{
    return m_link ? m_linkField : nullptr;
}

QString QrLibraryRow::subLine() const
{
    return m_subLine->text();
}

QWidget *QrLibraryRow::buildInformation()
{
    auto *information = new QWidget;
    auto *layout = new QVBoxLayout(information);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *titleLine = new QWidget;
    auto *titleFlow = new FlowLayout(titleLine, 8);
    m_label = plainTextLabel(QString(), appFont(16, 600), AppColor::text);
    // Without wrapping, the label asks for its whole line, and the flow layout sets the pills
    // after it or on the next line.
    m_label->setWordWrap(false);
    titleFlow->addWidget(m_label);
    m_status = new RoomQrPill;
    titleFlow->addWidget(m_status);
    m_batch = new RoomQrPill;
    titleFlow->addWidget(m_batch);
    layout->addWidget(titleLine);

    m_subLine = plainTextLabel(QString(), appFont(14), AppColor::mutedText);
    // Through a style sheet: inside the list view, the list's text colour would win over a palette.
    m_subLine->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    layout->addWidget(m_subLine);

    m_linkField = new GuestLinkField;
    layout->addWidget(m_linkField);
    // Takes up the spare height when the actions are taller, so the texts stay at the top.
    layout->addStretch(1);
    return information;
}

QWidget *QrLibraryRow::buildActions()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Each action reads the room the row shows at the press.
    m_preview = actionButton(QStringLiteral("Preview"));
    m_preview->setAction([this] { m_actions.preview(m_room); });
    m_copy = actionButton(QStringLiteral("Copy"));
    m_download = actionButton(QStringLiteral("Download"));
    m_open = actionButton(QStringLiteral("Open target"), AppButtonVariant::primary);
    m_archive = actionButton(QStringLiteral("Archive"));
    m_archive->setTaskAction([this] { return m_actions.toggleArchive(m_room); });
    m_delete = actionButton(QStringLiteral("Delete"));
    m_delete->setTaskAction([this] { return m_actions.remove(m_room); });

    grid->addWidget(m_preview, 0, 0);
    grid->addWidget(m_copy, 0, 1);
    grid->addWidget(m_download, 1, 0);
    grid->addWidget(m_archive, 1, 1);
    grid->addWidget(m_delete, 2, 0);
    // Spans both columns of the last line; the cell beside Delete stays empty.
    grid->addWidget(m_open, 3, 0, 1, 2);
    return box;
}

void QrLibraryRow::resizeEvent(QResizeEvent *event)
{
    BorderedBox::resizeEvent(event);
    applyWidth(width());
}

void QrLibraryRow::applyWidth(int width)
{
    // A width of 760 already counts as side by side, 759 does not. At 760 the information keeps
    // about 392 px: 760 less 32 of padding, 16 of spacing and 320 of actions.
    const bool sideBySide = width >= sideBySideWidth;
    // An empty optional equals neither true nor false, so the first call always sets the layout
    // up. Later calls return here unless the threshold was crossed, which also keeps
    // updateGeometry from being called on each resize.
    if (m_sideBySide == sideBySide)
        return;
    m_sideBySide = sideBySide;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Equal limits fix the box at 320 px. Stacked, 0 and QWIDGETSIZE_MAX lift both limits again,
    // so the box can take the full width.
    m_actionsBox->setMinimumWidth(sideBySide ? actionsWidth : 0);
    m_actionsBox->setMaximumWidth(sideBySide ? actionsWidth : QWIDGETSIZE_MAX);
    updateGeometry();
}
