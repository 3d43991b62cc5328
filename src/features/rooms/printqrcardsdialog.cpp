/*
 * Asks for the number of cards per page and reports the choice once the overlay has closed. The
 * widget itself only emits answered() from its two buttons; open() puts it in an overlay,
 * remembers the answer and closes that overlay. The callback runs from the overlay's closed
 * signal, so a button and a dismissal take the same way out.
 */
#include "features/rooms/printqrcardsdialog.h"

#include "ui/theme.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/fieldlabel.h"
#include "ui/modaloverlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

PrintQrCardsDialog::PrintQrCardsDialog(QWidget *parent)
    : QWidget(parent)
    , m_perPage(new AppDropdown)
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::tertiaryGray, AppButtonSize::h40))
    , m_continue(new AppButton(QStringLiteral("Continue"), AppButtonVariant::primary, AppButtonSize::h40))
{
    auto *title = new QLabel(QStringLiteral("Print room QR codes"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(appFont(18, 600));

    auto *content = new QWidget;
    content->setFixedWidth(340);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(new FieldLabel(QStringLiteral("QR codes per A4 page")));
    m_perPage->setFieldHeight(AppDropdown::formHeight);
    m_perPage->setItems({{1, QStringLiteral("1 per page — large, for doors")},
                         {4, QStringLiteral("4 per page — table tents")},
                         {6, QStringLiteral("6 per page — compact cards")}});
    // Has to be one of the item values above, as Continue can be pressed without touching the
    // dropdown.
    m_perPage->setValue(4);
    // The picked value is stored in the dropdown itself, which is where Continue reads it.
    m_perPage->setOnChanged([this](const QVariant &value) { m_perPage->setValue(value); });
    contentLayout->addWidget(m_perPage);
    contentLayout->addSpacing(10);
    auto *note = new QLabel(QStringLiteral("Each card has the hotel name, the QR and the room, with dashed cut lines."));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    applyTextStyle(note, TextStyle::bodySmall);
    contentLayout->addWidget(note);

    m_continue->setLeadingIcon(Icons::print);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_continue);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(16);
    layout->addWidget(content);
    layout->addSpacing(24);
    layout->addLayout(buttons);

    m_cancel->setAction([this] { Q_EMIT answered(std::nullopt); });
    // The item values are plain integers, so this emits 1, 4 or 6.
    m_continue->setAction([this] { Q_EMIT answered(m_perPage->value().toInt()); });
}

PrintQrCardsDialog *PrintQrCardsDialog::open(QWidget *context, std::function<void(std::optional<int>)> onClosed)
{
    auto *dialog = new PrintQrCardsDialog;
    auto *overlay = new ModalOverlay(context, dialog, ModalOverlay::Form::dialog, 420, 760);
    // Shared by both handlers below and empty from the start: closing without a button leaves it
    // empty, which the callback receives as no choice.
    auto answer = std::make_shared<std::optional<int>>();
    // The answer is stored before close(), because the closed handler reads it.
    connect(dialog, &PrintQrCardsDialog::answered, overlay, [overlay, answer](std::optional<int> cardsPerPage) {
        *answer = cardsPerPage;
        overlay->close();
    });
    connect(overlay, &ModalOverlay::closed, overlay, [answer, onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed(*answer);
    });
    return dialog;
}
