/*
 * Lays out one service from a copy taken at construction and turns each control into a signal,
 * changing nothing itself. The row has no way to take new data, so a changed service needs a new
 * row.
 */
#include "features/services/servicerow.h"

#include "core/models/availabilitylabel.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/clampedlabel.h"
#include "ui/iconactionbutton.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ServiceRow::ServiceRow(const ServiceType &service, QWidget *parent)
    : RoundedOutline(10, parent)
    , m_service(service)
    , m_name(new ClampedLabel(service.name, 2))
    , m_closed(makeClosedNowChip())
    , m_switch(new AppSwitch(QStringLiteral("Available")))
    , m_hoursButton(new IconActionButton(Icons::calendar, QStringLiteral("Hours")))
    , m_rename(new IconActionButton(Icons::edit, QStringLiteral("Rename")))
    , m_delete(new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete"), true))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    layout->setSpacing(6);

    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    // This stretch and its twin below the text share the spare height, which centres the name,
    // with or without an hours line, in a taller row.
    text->addStretch(1);
    QFont nameFont = appFont(14);
    nameFont.setStrikeOut(!service.active);
    m_name->setFont(nameFont);
    m_name->setColor(service.active ? AppColor::text : AppColor::mutedText);
    text->addWidget(m_name);
    // A service without hours of its own counts as always open. Both that and a schedule of type
    // "always" skip the block below and leave m_hours null; any other type gets the calendar icon
    // and its label.
    const AvailabilitySchedule &schedule = service.availability ? *service.availability : alwaysOpenSchedule();
    if (schedule.type != u"always") {
        auto *hoursLine = new QHBoxLayout;
        hoursLine->setSpacing(4);
        auto *icon = new QLabel;
        icon->setPixmap(iconPixmap(Icons::calendar, 12, AppColor::mutedText, devicePixelRatioF()));
        hoursLine->addWidget(icon, 0, Qt::AlignTop);
        m_hours = new ClampedLabel(availabilityLabel(schedule), 2);
        m_hours->setFont(appFont(11));
        m_hours->setColor(AppColor::mutedText);
        hoursLine->addWidget(m_hours, 1);
        text->addLayout(hoursLine);
    }
    text->addStretch(1);
    layout->addLayout(text, 1);

    layout->addWidget(m_closed, 0, Qt::AlignVCenter);
    // Set only once the chip is in the row's layout, since making a widget without a parent
    // visible opens it as a window. A service that is on but unavailable shows the chip; one that
    // is off does not, as its struck-through name already tells.
    m_closed->setVisible(service.active && service.isCurrentlyAvailable == false);
    m_hoursButton->setOnPressed([this] { Q_EMIT hoursRequested(); });
    layout->addWidget(m_hoursButton);
    // The state is set before the callback is attached, so building the row does not send
    // activeSwitched.
    m_switch->setOn(service.active);
    m_switch->setOnChanged([this](bool on) { Q_EMIT activeSwitched(on); });
    layout->addWidget(m_switch);
    m_rename->setOnPressed([this] { Q_EMIT renameRequested(); });
    layout->addWidget(m_rename);
    m_delete->setOnPressed([this] { Q_EMIT deleteRequested(); });
    layout->addWidget(m_delete);
}
