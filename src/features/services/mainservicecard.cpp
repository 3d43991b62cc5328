/*
 * Shows one main service and turns the user's actions into backend writes. setServices stores the
 * list and showServices derives the header, hours chip, image and rows from it; no action changes
 * m_services itself. Switching, renaming and deleting go through runAndRefreshServices, while
 * hours and card image show their own toasts and discard serviceTypesProvider after success. A
 * refresh can remove the card while a request runs, so the callbacks for an answer hold the
 * context, ids and texts they need instead of the card.
 */
#include "features/services/mainservicecard.h"

#include "core/attach.h"
#include "core/awaitall.h"
#include "core/format.h"
#include "core/models/availabilitylabel.h"
#include "core/platformproviders.h"
#include "core/services/conciergequeries.h"
#include "core/services/servicecardimage.h"
#include "features/services/hourschip.h"
#include "features/services/mainservicedrag.h"
#include "features/services/servicecardimageeditor.h"
#include "features/services/servicehoursdialog.h"
#include "features/services/servicenamedialog.h"
#include "features/services/servicerefresh.h"
#include "features/services/servicerow.h"
#include "ui/adaptivemodal.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/clampedlabel.h"
#include "ui/confirmdialog.h"
#include "ui/iconactionbutton.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Once sent, hours end as they would with the dialog open: the toast or the refusal is shown and
// the list read again, also when the dialog has closed with its page meanwhile.
QCoro::Task<> reportHoursSave(QCoro::Task<> write, QString name, AppContext &context)
{
    // The task and the name are parameters by value and so live in the coroutine until it ends;
    // the context is a reference and has to outlive the request.
    try {
        co_await write;
    } catch (const ApiException &) {
        showErrorToast(QStringLiteral("Could not save the hours"));
        // Passed on so that whoever awaits this task learns of the failure too. The success toast
        // and the discard below are then skipped.
        throw;
    }
    showToast(name + QStringLiteral(" hours updated"));
    serviceTypesProvider.discard(context);
}

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

// Creates the widgets once; later lists only update them, apart from the rows, which are made
// anew. m_rowsLayout is built on m_rowsBox, so m_rowsBox has to stay declared before it in the
// class.
MainServiceCard::MainServiceCard(AppContext &context, const QString &key, const QList<ServiceType> &services,
                                 QWidget *parent)
    : SectionCard(parent)
    , m_context(context)
    , m_key(key)
    , m_handle(new MainServiceDragHandle(key, serviceCategoryLabel(key)))
    , m_label(new ClampedLabel(serviceCategoryLabel(key), 2))
    , m_count(new BadgeChip(QString(), AppColor::text, true))
    , m_onOff(new QLabel)
    , m_switch(new AppSwitch(QStringLiteral("All services on")))
    , m_hoursButton(new IconActionButton(Icons::calendar, QStringLiteral("Opening hours")))
    , m_delete(new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete main service"), true))
    , m_hoursChip(new HoursChip)
    , m_image(new ServiceCardImageEditor)
    , m_rowsBox(new QWidget)
    , m_rowsLayout(new QVBoxLayout(m_rowsBox))
    , m_empty(new QLabel(QStringLiteral("No services in this category.")))
{
    contentLayout()->setSpacing(12);

    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(8);
    headerLayout->addWidget(m_handle);
    m_label->setFont(appFont(16, 600));
    headerLayout->addWidget(m_label);
    m_count->setBackground(Qt::transparent);
    m_count->setBorderColor(AppColor::outline);
    headerLayout->addWidget(m_count);
    headerLayout->addStretch(1);
    m_onOff->setFont(appFont(13, 500));
    m_onOff->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    headerLayout->addWidget(m_onOff);
    m_switch->setOnChanged([this](bool on) { setMainServiceActive(on); });
    headerLayout->addWidget(m_switch);
    // No service means the hours of the main service. The hours chip below opens the same dialog.
    m_hoursButton->setOnPressed([this] { editHours(std::nullopt); });
    headerLayout->addWidget(m_hoursButton);
    m_delete->setOnPressed([this] { deleteMainService(); });
    headerLayout->addWidget(m_delete);
    addWidget(header);

    connect(m_hoursChip, &QAbstractButton::clicked, this, [this] { editHours(std::nullopt); });
    addWidget(m_hoursChip);
    connect(m_image, &ServiceCardImageEditor::saveRequested, this, &MainServiceCard::saveCardImage);
    addWidget(m_image);

    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(8);
    addWidget(m_rowsBox);
    m_empty->setFont(appFont(14));
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    addWidget(m_empty);
    // Takes up spare height, so the content stays at the top when the card is made taller than it
    // needs.
    contentLayout()->addStretch(1);

    // Comes last because showServices touches widgets that are created and placed above.
    setServices(services);
}

QString MainServiceCard::label() const
{
    return serviceCategoryLabel(m_key);
}

void MainServiceCard::setServices(const QList<ServiceType> &services)
{
    m_services = services;
    showServices();
}

// Can run any number of times. With an empty list the handle, name, count "0", delete button and
// empty text remain, so a main service without services can still be moved and deleted.
void MainServiceCard::showServices()
{
    const bool hasServices = !m_services.isEmpty();
    // One active service is enough: on, off, off shows "On", and an empty list counts as off.
    const bool anyOn = std::any_of(m_services.cbegin(), m_services.cend(), [](const ServiceType &s) { return s.active; });
    m_count->setLabel(QString::number(m_services.size()));
    m_onOff->setText(anyOn ? QStringLiteral("On") : QStringLiteral("Off"));
    m_switch->setOn(anyOn);
    const QList<QWidget *> partsOfServices{m_onOff, m_switch, m_hoursButton, m_hoursChip, m_image, m_rowsBox};
    for (QWidget *part : partsOfServices)
        part->setVisible(hasServices);
    m_empty->setVisible(!hasServices);

    // The closed state is taken from the first service and stands for the whole main service.
    // hasServices is tested first because first() needs a non-empty list.
    m_hoursChip->setSummary(availabilityLabel(defaultScheduleOf(m_services)),
                            hasServices && m_services.first().isCategoryCurrentlyAvailable == false);
    // The flag is true when there is no explicit image and the key has a default one; an explicit
    // image makes it false even where a default exists.
    m_image->setCurrentImage(serviceCardImageUrl(m_key, m_services),
                             !explicitCardImage(m_services) && !defaultServiceCardImage(m_key).isEmpty());

    // Later: a new list may arrive while one of the rows is still handling a press.
    for (ServiceRow *row : std::as_const(m_rows)) {
        // Taken out of the layout and hidden at once, because the deletion waits for the event
        // loop and old rows would otherwise show beside the new ones.
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // The old pointers have to go now, before the deferred deletion leaves them dangling.
    m_rows.clear();
    for (const ServiceType &service : std::as_const(m_services)) {
        auto *row = new ServiceRow(service);
        // Each handler keeps its own copy of the service: the loop's reference ends with the loop,
        // and m_services may hold a newer list by the time an old row emits.
        connect(row, &ServiceRow::hoursRequested, this, [this, service] { editHours(service); });
        connect(row, &ServiceRow::activeSwitched, this, [this, service](bool value) { setServiceActive(service, value); });
        connect(row, &ServiceRow::renameRequested, this, [this, service] { renameService(service); });
        connect(row, &ServiceRow::deleteRequested, this, [this, service] { deleteService(service); });
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
    }
}

// Updates only the services whose state differs: with on, off, on, switching off sends two
// requests and leaves the middle one alone. The requests are joined into one task, so there is one
// toast and one refresh for the whole switch, not one per service.
void MainServiceCard::setMainServiceActive(bool value)
{
    ConciergeRepository &concierge = m_context.read(conciergeRepositoryProvider);
    std::vector<QCoro::Task<>> changes;
    for (const ServiceType &service : std::as_const(m_services)) {
        if (service.active != value)
            changes.push_back(updateService(concierge, service.id, {{QStringLiteral("active"), value}}));
    }
    // Composed now and captured by value, since the card may be gone when the toast is due.
    const QString done = label() + QStringLiteral(" turned ") + (value ? QStringLiteral("on") : QStringLiteral("off"));
    runAndRefreshServices(m_context, awaitAll(std::move(changes)), QStringLiteral("Could not update main service"),
                          [done] { showToast(done); });
}

// One dialog serves both cases. They differ in the schedule it starts with, the explanation and
// the request behind save; the title, reporting and refresh are shared.
void MainServiceCard::editHours(const std::optional<ServiceType> &service)
{
    ConciergeRepository &concierge = m_context.read(conciergeRepositoryProvider);
    const QString name = service ? service->name : label();
    AvailabilitySchedule initial;
    QString explanation;
    ServiceHoursDialog::Save save;
    if (service) {
        // A service without a schedule of its own starts from the always open one, so the dialog
        // has something to edit.
        initial = service->availability.value_or(alwaysOpenSchedule());
        explanation = QStringLiteral("Applies to this service only. It still needs its main service to be open.");
        // Holds the repository by reference and the id by copy. It does not use the card, which
        // may be removed while the dialog is still saving.
        save = [&concierge, id = service->id](AvailabilitySchedule schedule) {
            return updateService(concierge, id, {{QStringLiteral("availability"), schedule.toJson()}});
        };
    } else {
        // The starting hours are derived from the services, as in the hours chip, so both agree.
        initial = defaultScheduleOf(m_services);
        explanation = QStringLiteral("Applies to every service under this main service. Outside these hours the card "
                                     "is shown to guests as unavailable.");
        save = [&concierge, key = m_key](AvailabilitySchedule schedule) {
            return concierge.setMainServiceHours(key, std::move(schedule));
        };
    }
    // Wraps the request so that both kinds of save report alike. The context is bound directly,
    // not through this, and the wrapper works without the card.
    const ServiceHoursDialog::Save reported = [save, name, &context = m_context](AvailabilitySchedule schedule) {
        return reportHoursSave(save(std::move(schedule)), name, context);
    };
    // The dialog's result is ignored: the saving, toast and refresh happen inside reported while
    // it is open, so closing it has nothing left to do.
    showAdaptiveModal<bool>(
        this, name + QStringLiteral(" hours"),
        [initial, explanation, reported, &clock = m_context.read(clockProvider)](
            std::function<void(std::optional<bool>)> close) -> QWidget * {
            return new ServiceHoursDialog(initial, explanation, clock, reported, std::move(close));
        },
        [](std::optional<bool>) {}, 512);
}

void MainServiceCard::saveCardImage()
{
    // Empty text is valid and clears the image. Other text has to pass isCardImageAddress; if not,
    // the user gets an error toast, nothing is sent and the text stays for correction.
    const QString text = m_image->text().trimmed();
    if (!text.isEmpty() && !isCardImageAddress(text)) {
        showErrorToast(QStringLiteral("Enter a full image URL starting with http(s)://"));
        return;
    }
    m_image->setSaving(true);
    // The editor belongs to the card and can be destroyed before the answer, so both callbacks
    // test it before use.
    QPointer<ServiceCardImageEditor> editor = m_image;
    // Tied to the query cache and not to the card, so the toast and the discard also happen when
    // the card is gone.
    attach(
        &m_context.read(queryCacheProvider), m_context.read(conciergeRepositoryProvider).setMainServiceImage(m_key, text),
        [&context = m_context, editor, text] {
            showToast(text.isEmpty() ? QStringLiteral("Card image cleared") : QStringLiteral("Card image updated"));
            if (editor) {
                editor->markSaved();
                editor->setSaving(false);
            }
            // Discarded last, after the editor has left its saving state, so a new list finds it
            // ready.
            serviceTypesProvider.discard(context);
        },
        [editor](const ApiException &) {
            showErrorToast(QStringLiteral("Could not update the card image"));
            if (editor)
                editor->setSaving(false);
        });
}

void MainServiceCard::deleteMainService()
{
    // The title and the service count are fixed when the dialog opens; the key and hasServices are
    // read again when the user confirms.
    const QString title = QStringLiteral("Delete ") + label() + u'?';
    const QString message = QStringLiteral("This removes the main service and all %1 services under it, and takes its "
                                           "card off the guest home screen. Requests guests already sent are not "
                                           "affected. To hide it temporarily, switch it off instead.")
                                .arg(m_services.size());
    showConfirmDialog(this, {title, message, QStringLiteral("Delete"), true}, [this](bool confirmed) {
        if (!confirmed)
            return;
        // The page may drop this card as soon as it hears of the removal.
        AppContext &context = m_context;
        const QString key = m_key;
        const QString done = label() + QStringLiteral(" removed");
        const bool hasServices = !m_services.isEmpty();
        // From here on use only the locals above, as this may already be destroyed. The signal
        // goes out before the request and does not wait for its answer.
        Q_EMIT removed();
        // A main service without services exists only on the page, so the signal is enough and
        // there is nothing to delete at the backend.
        if (!hasServices)
            return;
        runAndRefreshServices(context, context.read(conciergeRepositoryProvider).deleteMainService(key),
                              QStringLiteral("Could not remove main service"), [done] { showToast(done); });
    });
}

void MainServiceCard::deleteService(const ServiceType &service)
{
    // The callback copies the id because the service reference may end before the user answers. It
    // captures no card, so confirming works even if a refresh has replaced the rows meanwhile.
    showConfirmDialog(this,
                      {QStringLiteral("Delete ") + quoted(service.name) + u'?',
                       QStringLiteral("Guests will no longer be able to request it."), QStringLiteral("Delete"), true},
                      [&context = m_context, id = service.id](bool confirmed) {
                          if (!confirmed)
                              return;
                          runAndRefreshServices(context, context.read(conciergeRepositoryProvider).deleteServiceType(id),
                                                QStringLiteral("Could not remove service"),
                                                [] { showToast(QStringLiteral("Service removed")); });
                      });
}

void MainServiceCard::renameService(const ServiceType &service)
{
    showAdaptiveModal<QString>(
        this, QStringLiteral("Rename service"),
        [name = service.name](std::function<void(std::optional<QString>)> close) -> QWidget * {
            // The name dialog reports a plain string, and this step wraps it in the optional that
            // close expects. An empty optional is left to mean that no name was given.
            return new ServiceNameDialog(name, [close](const QString &newName) { close(newName); });
        },
        [&context = m_context, id = service.id](std::optional<QString> newName) {
            // Closed without a name: nothing is sent.
            if (!newName)
                return;
            // Unlike a deletion, a rename passes no success toast, only the error text.
            runAndRefreshServices(context,
                                  updateService(context.read(conciergeRepositoryProvider), id,
                                                {{QStringLiteral("name"), *newName}}),
                                  QStringLiteral("Could not update service"));
        });
}

// Changes this one service. The main switch follows with the next list: with two services on,
// switching one off leaves it "On", and switching off the second turns it "Off".
void MainServiceCard::setServiceActive(const ServiceType &service, bool value)
{
    runAndRefreshServices(m_context,
                          updateService(m_context.read(conciergeRepositoryProvider), service.id,
                                        {{QStringLiteral("active"), value}}),
                          QStringLiteral("Could not update service"));
}
