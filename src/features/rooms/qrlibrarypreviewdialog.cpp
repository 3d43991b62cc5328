/*
 * Shows one room's QR enlarged, with its title above and its link below, in a modal overlay. The
 * content is fixed when it is constructed; another room needs another dialog.
 */
#include "features/rooms/qrlibrarypreviewdialog.h"

#include "ui/linktextview.h"
#include "ui/modaloverlay.h"
#include "ui/qrcodeview.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Wider than the 220 pixel code, so the link gets more room per line; the code is centred with 20
// pixels on each side.
constexpr int contentWidth = 260;
// The dialog panel's own inner margin on each side; the content adds none.
constexpr int panelPadding = 24;

} // namespace

QrLibraryPreviewDialog::QrLibraryPreviewDialog(const QString &label, const QString &link, const QString &logo,
                                               QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(label + QStringLiteral(" — QR preview")))
    , m_code(new QrCodeView(link, 220, logo, AppColor::brand))
    , m_link(new LinkTextView(link, 11, 3))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title->setTextFormat(Qt::PlainText);
    // A long room label breaks into more lines instead of widening the dialog.
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter);
    applyTextStyle(m_title, TextStyle::titleMedium);
    layout->addWidget(m_title);
    layout->addSpacing(16);
    m_code->setFixedSize(220, 220);
    layout->addWidget(m_code, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    m_link->setFixedWidth(contentWidth);
    layout->addWidget(m_link, 0, Qt::AlignHCenter);
}

ModalOverlay *showQrLibraryPreview(QWidget *context, const QString &label, const QString &link, const QString &logo)
{
    auto *content = new QrLibraryPreviewDialog(label, link, logo);
    // The width passed is that of the whole panel: 260 + 2 * 24 = 308, which leaves exactly the
    // 260 the link needs.
    return new ModalOverlay(context, content, ModalOverlay::Form::dialog, contentWidth + 2 * panelPadding, 760);
}
