/*
 * Keeps a working copy of a schedule while it is edited and runs the save action it was given on
 * that copy. The outcome decides what follows: success asks the owner to close with true, failure
 * makes the button usable again with the edits intact. Cancel asks to close with no value, which
 * tells the owner that nothing was reported as saved.
 */
#include "features/services/servicehoursdialog.h"

#include "core/attach.h"
#include "ui/appbutton.h"
#include "ui/availabilityeditor.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ServiceHoursDialog::ServiceHoursDialog(const AvailabilitySchedule &initial, const QString &explanation,
                                       const Clock &clock, Save saveAction, Close close, QWidget *parent)
    : QWidget(parent)
    , m_schedule(initial)
    , m_saveAction(std::move(saveAction))
    , m_close(std::move(close))
    , m_editor(new AvailabilityEditor(initial, QStringLiteral("Availability"), &clock))
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray, AppButtonSize::h48))
    , m_save(new AppButton(QStringLiteral("Save hours"), AppButtonVariant::primary, AppButtonSize::h48))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *text = new QLabel(explanation);
    // Shows the explanation literally, even if it contains something that looks like markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setFont(appFont(14));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    layout->addWidget(text);

    // Each edit is stored and handed back to the editor, so both hold the same schedule and save()
    // can use m_schedule directly.
    m_editor->setOnChanged([this](const AvailabilitySchedule &schedule) {
        m_schedule = schedule;
        m_editor->setSchedule(schedule);
    });
    layout->addWidget(m_editor);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel->setFullWidth(true);
    m_cancel->setAction([this] { m_close(std::nullopt); });
    m_save->setFullWidth(true);
    m_save->setAction([this] { save(); });
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    layout->addLayout(buttons);
}

void ServiceHoursDialog::save()
{
    // save() is public and can be called without the button, so the flag, not the button's look,
    // keeps a second save from starting.
    if (m_saving)
        return;
    // Set before the action starts, so that a failure, however early, is what clears it last.
    setSaving(true);
    attach(
        this, m_saveAction(m_schedule),
        // The modal closes on success, so saving ends only with a failure; the save action
        // reports either end itself.
        [this] { m_close(true); }, [this](const ApiException &) { setSaving(false); });
}

void ServiceHoursDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setLoading(saving);
}
