/*
 * Builds the confirmation content, hosts it in an overlay and delivers the outcome as a callback
 * or a task. The buttons emit answered(), which stores the answer and closes the overlay; the
 * overlay's closed signal then passes the stored answer on. Every result thus travels through
 * closing, and a close without a button press reports the initial false.
 */
#include "ui/confirmdialog.h"

#include "core/modalend.h"
#include "ui/appbutton.h"
#include "ui/modaloverlay.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(const ConfirmOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_confirmWord(options.confirmWord)
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_confirm(new AppButton(options.confirmLabel,
                              options.destructive ? AppButtonVariant::danger : AppButtonVariant::primary,
                              AppButtonSize::h40))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(plainTextLabel(options.title, appFont(18, 600), AppColor::text));
    layout->addSpacing(16);
    layout->addWidget(plainTextLabel(options.message, textStyleFont(TextStyle::bodyMedium), AppColor::mutedText));

    // Without a confirm word no text field is created, and wordField() stays null.
    if (!m_confirmWord.isEmpty()) {
        layout->addSpacing(16);
        layout->addWidget(plainTextLabel(QStringLiteral("Type ") + m_confirmWord + QStringLiteral(" to continue"),
                                    textStyleFont(TextStyle::labelLarge), AppColor::text));
        layout->addSpacing(8);
        m_word = new QLineEdit;
        m_word->setPlaceholderText(m_confirmWord);
        layout->addWidget(m_word);
        connect(m_word, &QLineEdit::textChanged, this,
                [this](const QString &text) { setConfirmEnabled(text.trimmed() == m_confirmWord); });
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    layout->addSpacing(24);
    layout->addLayout(buttons);

    m_cancel->setAction([this] { Q_EMIT answered(false); });
    // The member starts as true, and setConfirmEnabled() returns early when nothing changes.
    // Without this reset, a dialog with no confirm word would never give its confirm button an
    // action.
    m_confirmEnabled = false;
    setConfirmEnabled(m_confirmWord.isEmpty());
}

// The button has an action only while confirming is allowed. The early return avoids setting it
// again on each keystroke that leaves the match unchanged.
void ConfirmDialog::setConfirmEnabled(bool enabled)
{
    if (enabled == m_confirmEnabled)
        return;
    m_confirmEnabled = enabled;
    if (enabled)
        m_confirm->setAction([this] { Q_EMIT answered(true); });
    else
        m_confirm->clearAction();
}

ConfirmDialog *showConfirmDialog(QWidget *context, const ConfirmOptions &options, std::function<void(bool confirmed)> onClosed)
{
    auto *dialog = new ConfirmDialog(options);
    auto *overlay = new ModalOverlay(context, dialog, ModalOverlay::Form::dialog, 440, 760);
    // Shared by both handlers below, because this function returns before either of them runs.
    auto answer = std::make_shared<bool>(false);
    QObject::connect(dialog, &ConfirmDialog::answered, overlay, [overlay, answer](bool confirmed) {
        *answer = confirmed;
        overlay->close();
    });
    QObject::connect(overlay, &ModalOverlay::closed, overlay, [answer, onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed(*answer);
    });
    return dialog;
}

// options is taken by value so that the coroutine owns its copy. The callback writes the answer
// before it calls ended(), so the value is in place when the await resumes.
QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmOptions options)
{
    auto confirmed = std::make_shared<bool>(false);
    ModalEnd end;
    showConfirmDialog(context, options, [confirmed, ended = end.ender()](bool answer) {
        *confirmed = answer;
        ended();
    });
    co_await end;
    co_return *confirmed;
}
