/*
 * Builds the common dialog frame and leaves the result to the subclass. Both buttons carry actions
 * instead of signal connections: cancel rejects the dialog, while confirm calls the virtual
 * confirm(), which has to close the dialog itself.
 */
#include "ui/pickerdialog.h"

#include "ui/appbutton.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PickerDialog::PickerDialog(const QString &title, const QString &confirmLabel, QWidget *parent)
    : QDialog(parent)
    , m_subtitle(new QLabel(this))
    , m_content(new QVBoxLayout)
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::tertiaryGray, AppButtonSize::h40, this))
    , m_confirm(new AppButton(confirmLabel, AppButtonVariant::primary, AppButtonSize::h40, this))
{
    setWindowTitle(title);
    setModal(true);
    // The dialog is deleted on closing, so it must be created with new and not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(4);
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, TextStyle::titleMedium);
    layout->addWidget(heading);
    m_subtitle->setTextFormat(Qt::PlainText);
    applyTextStyle(m_subtitle, TextStyle::bodyMedium);
    QPalette palette = m_subtitle->palette();
    palette.setColor(QPalette::WindowText, AppColor::mutedText);
    m_subtitle->setPalette(palette);
    m_subtitle->hide();
    layout->addWidget(m_subtitle);
    layout->addSpacing(12);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(12);
    // The content layout is created without a parent and gets its owner here. Its stretch of 1
    // gives it the extra height when the dialog grows.
    layout->addLayout(m_content, 1);
    layout->addSpacing(12);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    layout->addLayout(actions);

    m_cancel->setAction([this] { reject(); });
    // The virtual call happens on the click, long after construction, so it reaches the subclass.
    m_confirm->setAction([this] { confirm(); });
}

void PickerDialog::setSubtitle(const QString &text)
{
    m_subtitle->setText(text);
    m_subtitle->setVisible(!text.isEmpty());
}

void PickerDialog::setConfirmEnabled(bool enabled)
{
    // The button is switched by giving or taking its action, so enabling must install the same one
    // as the constructor.
    if (enabled)
        m_confirm->setAction([this] { confirm(); });
    else
        m_confirm->clearAction();
}
