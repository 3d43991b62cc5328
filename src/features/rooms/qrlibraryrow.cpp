#include "features/rooms/qrlibraryrow.h"

#include "core/rooms/roomqrlibrary.h"
#include "core/rooms/roomqrs.h"
#include "features/rooms/guestlink.h"
#include "ui/appbutton.h"
#include "ui/badgechip.h"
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

BadgeChip *pill(const QString &text, const QColor &color, const QColor &fill)
{
    auto *chip = new BadgeChip(text.toUpper(), color, true);
    QFont font = appFont(11, 600);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    chip->setFont(font);
    chip->setBackground(fill);
    chip->setBorderColor(Qt::transparent);
    return chip;
}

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

QrLibraryRow::QrLibraryRow(RoomQr room, std::optional<QString> link, const QrLibraryRowActions &actions,
                           QWidget *parent)
    : BorderedBox(AppColor::surface, 12, parent)
    , m_room(std::move(room))
    , m_link(std::move(link))
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(16);
    m_layout->addWidget(buildInformation(), 1);
    m_actions = buildActions(actions);
    m_layout->addWidget(m_actions);
    applyWidth(width());
}

bool QrLibraryRow::shows(const RoomQr &room, const std::optional<QString> &link) const
{
    return m_room.id == room.id && m_room.label == room.label && m_room.locationIdentifier == room.locationIdentifier
           && m_room.accessCode == room.accessCode && m_room.status == room.status
           && m_room.createdAt == room.createdAt && m_room.batchId == room.batchId
           && m_room.batchLabel == room.batchLabel && m_link == link;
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
    QLabel *label = plainTextLabel(m_room.label, appFont(16, 600), AppColor::text);
    label->setWordWrap(false);
    titleFlow->addWidget(label);
    const bool active = isActiveRoomQr(m_room);
    titleFlow->addWidget(pill(m_room.status, active ? activeText : AppColor::mutedText,
                              active ? activeFill : AppColor::lightSurface));
    if (m_room.batchLabel)
        titleFlow->addWidget(pill(*m_room.batchLabel, AppColor::text, AppColor::lightSurface));
    layout->addWidget(titleLine);

    m_subLine = plainTextLabel(QStringLiteral("Room ") + roomKey(m_room) + QStringLiteral(" • ") + createdText(m_room.createdAt),
                               appFont(14), AppColor::mutedText);
    layout->addWidget(m_subLine);

    if (m_link) {
        m_linkField = new GuestLinkField(*m_link);
        layout->addWidget(m_linkField);
    }
    layout->addStretch(1);
    return information;
}

QWidget *QrLibraryRow::buildActions(const QrLibraryRowActions &actions)
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    m_preview = actionButton(QStringLiteral("Preview"));
    m_preview->setAction([this, preview = actions.preview] { preview(m_room); });
    m_copy = actionButton(QStringLiteral("Copy"));
    m_download = actionButton(QStringLiteral("Download"));
    m_open = actionButton(QStringLiteral("Open target"), AppButtonVariant::primary);
    if (m_link) {
        m_copy->setAction([link = *m_link, copy = actions.copy] { copy(link); });
        m_download->setTaskAction([room = m_room, download = actions.download] { return download(room); });
        m_open->setAction([link = *m_link, open = actions.open] { open(link); });
    }
    m_archive = actionButton(isActiveRoomQr(m_room) ? QStringLiteral("Archive") : QStringLiteral("Restore"));
    m_archive->setTaskAction([room = m_room, toggle = actions.toggleArchive] { return toggle(room); });
    m_delete = actionButton(QStringLiteral("Delete"));
    m_delete->setTaskAction([room = m_room, remove = actions.remove] { return remove(room); });

    grid->addWidget(m_preview, 0, 0);
    grid->addWidget(m_copy, 0, 1);
    grid->addWidget(m_download, 1, 0);
    grid->addWidget(m_archive, 1, 1);
    grid->addWidget(m_delete, 2, 0);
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
    const bool sideBySide = width >= sideBySideWidth;
    if (m_sideBySide == sideBySide)
        return;
    m_sideBySide = sideBySide;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_actions->setMinimumWidth(sideBySide ? actionsWidth : 0);
    m_actions->setMaximumWidth(sideBySide ? actionsWidth : QWIDGETSIZE_MAX);
    updateGeometry();
}
