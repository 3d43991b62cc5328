/*
 * Runs the service catalogue page over scripted HTTP replies and checks what it shows, what it
 * sends and when it reads the list again. Each test builds its own Fixture, which routes the list
 * read, then adds routes for the writes it expects before it acts. Held replies keep a request
 * open, so the state between sending and answer can be examined. The first load is one read, so a
 * count of two tells that a change made the page refresh. Tests that leave the page delete it
 * while a reply is held and open it again to see what the next visit reads.
 */
#include "core/models/availabilitylabel.h"
#include "core/services/conciergequeries.h"
#include "core/services/servicecardimage.h"
#include "features/services/addserviceform.h"
#include "features/services/hourschip.h"
#include "features/services/mainservicecard.h"
#include "features/services/mainservicedrag.h"
#include "features/services/newmainserviceform.h"
#include "features/services/servicecardimageeditor.h"
#include "features/services/servicecatalogpage.h"
#include "features/services/servicehoursdialog.h"
#include "features/services/servicenamedialog.h"
#include "features/services/servicerow.h"
#include "querypagerig.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/appswitch.h"
#include "ui/availabilityeditor.h"
#include "ui/badgechip.h"
#include "ui/clampedlabel.h"
#include "ui/confirmdialog.h"
#include "ui/emptystate.h"
#include "ui/iconactionbutton.h"
#include "ui/querycontent.h"
#include "ui/responsivegrid.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Builds one service as the backend lists it. Fields in extra are inserted last, so they would
// replace the id, category or name given here.
QJsonObject serviceJson(const QString &id, const QString &key, const QString &name, QJsonObject extra = {})
{
    QJsonObject service{{"_id", id}, {"category", key}, {"name", name}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        service.insert(it.key(), it.value());
    return service;
}

// Housekeeping (two services, one off), laundry (its own card image), spa-and-wellness (its
// hours, closed now) and "room service" (a key with a blank), in that order.
const QJsonArray catalogue{
    serviceJson("s1", "housekeeping", "Extra towels", {{"sortOrder", 1}, {"categoryOrder", 0}}),
    serviceJson("s2", "housekeeping", "Room cleaning", {{"sortOrder", 0}, {"categoryOrder", 0}, {"active", false}}),
    serviceJson("s3", "spa-and-wellness", "Massage",
                {{"categoryOrder", 2},
                 {"categoryAvailability", QJsonObject{{"type", "daily"}, {"startTime", "09:00"}, {"endTime", "21:00"}}},
                 {"isCategoryCurrentlyAvailable", false},
                 {"isCurrentlyAvailable", false}}),
    serviceJson("s4", "laundry", "Pressing", {{"categoryOrder", 1}, {"image", "https://img.test/laundry.jpg"}}),
    serviceJson("s5", "room service", "Breakfast", {{"categoryOrder", 3}}),
};

// Follows categoryOrder 0 to 3, not the array above, where spa-and-wellness (2) stands before
// laundry (1). A page that merely kept the order of arrival would fail.
const QStringList catalogueOrder{"housekeeping", "laundry", "spa-and-wellness", "room service"};

// The catalogue page over a scripted backend that lists services.
struct Fixture : QueryPageRig<ServiceCatalogPage>
{
    // Only sets the route and doesn't open the page, so a test can route the same path again and
    // have its own reply used for the first read.
    explicit Fixture(const QJsonArray &services = catalogue)
    {
        rig.server.route("GET", "/api/service-type", ScriptedReply::json(200, services));
    }

    // Opens the page and waits for the list.
    void openLoaded(int width = 1280)
    {
        // Needs at least one service: with an empty list shownKeys() stays empty and the wait
        // below runs out. Tests with an empty catalogue call open() and wait for the grid alone.
        open(width);
        QTRY_VERIFY(page->grid()->isVisible() && !page->shownKeys().isEmpty());
    }

    // Returns a reference, so a missing card can't be reported as null. It ends the run with the
    // key in the message instead.
    MainServiceCard &card(const QString &key) const
    {
        MainServiceCard *found = page->card(key);
        if (!found)
            qFatal("no card for %s", qPrintable(key));
        return *found;
    }

    // Counts every list request that reached the server, failed ones included.
    int reads() const { return rig.server.count("GET", "/api/service-type"); }
    // The grid's cards, in the order laid out.
    QStringList gridOrder() const
    {
        QStringList keys;
        // Reads the order from the layout rather than from shownKeys(), so the two can be
        // compared. The static cast requires that the grid holds nothing but drop cells.
        QLayout *layout = page->grid()->layout();
        for (int i = 0; i < layout->count(); ++i)
            keys.append(static_cast<MainServiceDropCell *>(layout->itemAt(i)->widget())->key());
        return keys;
    }
};

// Drags data over cell and drops it there; whether the cell took the drop.
bool drop(MainServiceDropCell *cell, QMimeData *data)
{
    // Takes over data, so it is freed on each way out. The events below only point to it.
    const std::unique_ptr<QMimeData> owned(data);
    const QPoint at(cell->width() / 2, cell->height() / 2);
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &enter);
    // A drop follows only an accepted enter, as in a real drag. A cell that refuses at the enter
    // never gets a drop event.
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &dropped);
    return dropped.isAccepted();
}

// What another program's drag of the same type would carry.
QMimeData *foreignDragData(const QString &key)
{
    // Puts the key under the page's own MIME type by hand, without mainServiceDragData(). A cell
    // that judged a drag by type and key alone would take it.
    auto *data = new QMimeData;
    data->setData(QLatin1String(mainServiceKeyMimeType), key.toUtf8());
    return data;
}

// Picks value in dropdown with a click on its entry, as a user would.
void chooseMode(AppDropdown *dropdown, const QString &value)
{
    // The value must be among the dropdown's entries, since finding it is the only thing that ends
    // the loop.
    const QList<AppDropdownItem> items = dropdown->items();
    int index = 0;
    while (items[index].value.toString() != value)
        ++index;
    dropdown->openMenu();
    QWidget *panel = dropdown->menu()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Index 1 gives y = 4 + 36 + 18 = 58 and index 2 gives 94. These numbers follow the menu's
    // layout and have to change with it.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(30, 4 + 36 * index + 18));
}

// Collects labels at any depth, so texts of dialogs inside the window are found too. Labels that
// are hidden count as well.
QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Gives the names in row order, which lets a test check the sorting within a card.
QStringList serviceNames(const MainServiceCard &card)
{
    QStringList names;
    for (ServiceRow *row : card.rows())
        names.append(row->service().name);
    return names;
}

} // namespace

// Tests with a _data function run once per row of it, and each run starts with a new Fixture, so
// no requests, toasts or local main services carry over.
class TestServiceCatalogPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void mainServicesShowInRankOrderWithTheirServices()
    {
        Fixture f;
        f.openLoaded();
        QCOMPARE(f.page->shownKeys(), catalogueOrder);
        QCOMPARE(f.gridOrder(), catalogueOrder);
        // Room cleaning has sortOrder 0 and Extra towels 1, so they swap places against the array.
        // The count of 2 below includes Room cleaning, although it is off.
        QCOMPARE(serviceNames(f.card("housekeeping")), (QStringList{"Room cleaning", "Extra towels"}));
        // The label is made from the key, and a blank separates words just as a hyphen does in
        // spa-and-wellness.
        QCOMPARE(f.card("room service").label(), QStringLiteral("Room Service"));
        QCOMPARE(f.card("housekeeping").countChip()->label(), QStringLiteral("2"));

        AppDropdown *dropdown = f.page->addServiceForm()->mainServiceField();
        QStringList labels;
        for (const AppDropdownItem &item : dropdown->items())
            labels.append(item.label);
        QCOMPARE(labels, (QStringList{"Housekeeping", "Laundry", "Spa And Wellness", "Room Service"}));
        // Without any choice by the user the form stands on the first main service.
        QCOMPARE(dropdown->value().toString(), QStringLiteral("housekeeping"));
    }

    void loadingShowsPlaceholdersThenAFailureOffersARetry()
    {
        Fixture f;
        // Replaces the fixture's route before the page opens. The reply is held so that the
        // loading state lasts long enough to be checked.
        f.rig.server.route("GET", "/api/service-type",
                           ScriptedReply::json(400, QJsonObject{{"message", "Catalogue is resting."}}).held());
        f.open();
        QVERIFY(f.page->listState()->skeleton()->isVisible());
        QVERIFY(!f.page->grid()->isVisible());
        // The request must have reached the server before releaseHeld(), or there would be no held
        // reply to let go.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        f.rig.server.releaseHeld();
        QTRY_VERIFY(f.page->listState()->errorCard());
        QVERIFY(!f.page->listState()->skeleton()->isVisible());
        auto *error = f.page->listState()->errorCard()->findChild<ErrorState *>();
        QCOMPARE(error->message(), QStringLiteral("Catalogue is resting."));

        // The good reply has to be in place before the retry button sends the second request.
        f.rig.server.route("GET", "/api/service-type", ScriptedReply::json(200, catalogue));
        error->retryButton()->click();
        QTRY_COMPARE(f.page->shownKeys(), catalogueOrder);
        QVERIFY(!f.page->listState()->errorCard());
    }

    void aFailedRefreshKeepsTheListWithoutAMessage()
    {
        Fixture f;
        f.openLoaded();
        f.rig.server.route("GET", "/api/service-type", ScriptedReply::json(400, QJsonObject()));
        // Discarding the cached query makes the open page read the list again, this time into the
        // failing route.
        serviceTypesProvider.discard(f.context);
        QTRY_COMPARE(f.reads(), 2);
        // The failure must have arrived before the absence of an error card means anything.
        // Checked earlier, the lines below would pass while the request was still running.
        QTRY_COMPARE(serviceTypesProvider(f.context)->status(), QueryStatus::error);
        QVERIFY(!f.page->listState()->errorCard());
        QCOMPARE(f.page->shownKeys(), catalogueOrder);
    }

    void newMainServiceIsLocalUntilItHasAService()
    {
        Fixture f;
        f.openLoaded();
        // The key drops the outer blanks and the symbols, lowers the case and joins the words with
        // a hyphen: "  Yoga & Pilates! " becomes yoga-pilates. The toast's name comes back from
        // that key, so it has no ampersand.
        f.page->newMainServiceForm()->nameField()->setText(QStringLiteral("  Yoga & Pilates! "));
        f.page->newMainServiceForm()->addButton()->click();

        QCOMPARE(f.page->newMainServiceForm()->nameField()->text(), QString());
        QCOMPARE(f.page->shownKeys().last(), QStringLiteral("yoga-pilates"));
        QCOMPARE(f.page->addServiceForm()->selectedKey(), std::optional<QString>("yoga-pilates"));
        QCOMPARE(f.toast()->title, QStringLiteral("Yoga Pilates added"));
        QCOMPARE(f.toast()->detail, QStringLiteral("Now add at least one service under it so guests can see it."));
        QVERIFY(!f.toast()->isError);
        QVERIFY(f.card("yoga-pilates").emptyText()->isVisibleTo(&f.card("yoga-pilates")));
        // With no services there is nothing to switch, so the card shows its empty text in place
        // of the switch. Visibility is asked relative to the card, whatever the state of the
        // window around it.
        QVERIFY(!f.card("yoga-pilates").mainSwitch()->isVisibleTo(&f.card("yoga-pilates")));
        QCOMPARE(f.rig.server.requests().size(), 1); // the list read only
    }

    void aNameWhoseKeyIsShownSelectsIt_data()
    {
        // One name belongs to a main service that the backend lists, the other to one that exists
        // only on the page. Both have to be recognised by key, as "Yoga!" shows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("from the backend") << "Laundry" << "laundry";
        QTest::newRow("made on the page") << "Yoga!" << "yoga";
    }
    void aNameWhoseKeyIsShownSelectsIt()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        Fixture f;
        f.openLoaded();
        // Adding Yoga raises a toast and selects it. The toast is cleared and the choice moved to
        // housekeeping, so that the checks below can be met only by the second submit.
        f.page->addMainService(QStringLiteral("Yoga"));
        f.toasts.clear();
        f.page->addServiceForm()->mainServiceField()->setValue(QStringLiteral("housekeeping"));

        f.page->newMainServiceForm()->nameField()->setText(name);
        f.page->newMainServiceForm()->submit();
        QCOMPARE(f.toast()->title, QStringLiteral("This main service already exists"));
        QVERIFY(!f.toast()->isError);
        QCOMPARE(f.page->addServiceForm()->selectedKey(), std::optional<QString>(key));
        // Selecting the existing entry must not add a second card with the same key.
        QCOMPARE(f.page->shownKeys().count(key), 1);
        QCOMPARE(f.page->newMainServiceForm()->nameField()->text(), QString());
    }

    void aNameOfSymbolsAddsNothing()
    {
        Fixture f;
        f.openLoaded();
        // Once blanks and symbols are removed nothing is left to make a key from, so the page
        // neither adds a card nor shows a toast.
        f.page->newMainServiceForm()->nameField()->setText(QStringLiteral(" !!! "));
        f.page->newMainServiceForm()->submit();
        QCOMPARE(f.page->shownKeys(), catalogueOrder);
        QVERIFY(!f.toast());
    }

    void addingAServiceSendsTheSelectedKeyAndReadsAgain()
    {
        Fixture f;
        f.openLoaded();
        // The reply is held so that the form stays in its saving state for the checks and for the
        // second submit.
        f.rig.server.route("POST", "/api/service-type", ScriptedReply::json(201, QJsonObject{{"_id", "n1"}}).held());
        f.page->addMainService(QStringLiteral("Yoga"));
        AddServiceForm *form = f.page->addServiceForm();
        form->nameField()->setText(QStringLiteral("  Morning class "));
        form->submit();
        QVERIFY(form->isSaving());
        QVERIFY(!form->addButton()->isEnabled());
        form->submit(); // ignored while saving
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        // Drops the toast that adding Yoga raised, so the one read further down belongs to the
        // saved service.
        f.toasts.clear();
        f.rig.server.releaseHeld();

        QTRY_VERIFY(!form->isSaving());
        const auto sent = f.rig.server.requestsTo("POST", "/api/service-type");
        // Two submits were made, and the one during saving left no request. The body carries the
        // trimmed name and the key made on the page, which the backend hasn't listed yet.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().jsonBody(),
                 QJsonValue(QJsonObject{{"category", "yoga"}, {"name", "Morning class"}, {"active", true}}));
        QCOMPARE(form->nameField()->text(), QString());
        QCOMPARE(f.toast()->title, QStringLiteral("Service added"));
        QTRY_COMPARE(f.reads(), 2);
    }

    void aFailedAddKeepsTheName()
    {
        Fixture f;
        f.openLoaded();
        f.rig.server.route("POST", "/api/service-type", ScriptedReply::json(400, QJsonObject{{"message", "No."}}));
        AddServiceForm *form = f.page->addServiceForm();
        form->nameField()->setText(QStringLiteral("Pillow menu"));
        form->submit();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not add service"));
        QVERIFY(f.toast()->isError);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Pillow menu"));
        QVERIFY(form->addButton()->isEnabled());
        // A refused add changed nothing on the backend, so the list isn't read again. The typed
        // name stays for another try.
        QCOMPARE(f.reads(), 1);
    }

    void anAddFinishesWhenThePageIsLeft_data()
    {
        // With no page open the toast must still appear. A saved service costs one more list read
        // on return, while a refused one leaves the list already held in use.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("readsOnReturn");
        QTest::newRow("added") << 201 << "Service added" << 1;
        QTest::newRow("refused") << 400 << "Could not add service" << 0;
    }
    void anAddFinishesWhenThePageIsLeft()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(int, readsOnReturn);
        Fixture f;
        f.openLoaded();
        f.rig.server.route("POST", "/api/service-type",
                           ScriptedReply::json(status, QJsonObject{{"_id", "n1"}, {"message", "No."}}).held());
        AddServiceForm *form = f.page->addServiceForm();
        QTest::keyClicks(form->nameField(), QStringLiteral("Pillow menu"));
        // The click is queued and runs from the event loop instead of directly from the test. The
        // button is the timer's context, so the click would be dropped if the button were gone by
        // then.
        QTimer::singleShot(0, form->addButton(), [button = form->addButton()] { QTest::mouseClick(button, Qt::LeftButton); });
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // Clears f.page before the object is deleted, so the fixture keeps no pointer to a dead
        // page and open() can set a new one.
        delete std::exchange(f.page, nullptr);
        f.rig.server.releaseHeld();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);

        // Back on the page: the list is read again only when the service was added.
        const int reads = f.reads();
        f.open();
        QTRY_VERIFY(!f.page->shownKeys().isEmpty());
        // Gives an unwanted read time to reach the server. Without the pause the refused case
        // could pass before such a request was counted.
        QTest::qWait(20);
        QCOMPARE(f.reads(), reads + readsOnReturn);
    }

    void addingNeedsANameAndAMainService()
    {
        // An empty catalogue leaves the form with no main service to choose. The first submit has
        // a name but no main service, the second a main service but a name of blanks, and neither
        // sends anything.
        Fixture f(QJsonArray{});
        f.open();
        QTRY_VERIFY(f.page->grid()->isVisible());
        AddServiceForm *form = f.page->addServiceForm();
        form->nameField()->setText(QStringLiteral("Towels"));
        form->submit();
        f.page->addMainService(QStringLiteral("Spa"));
        form->nameField()->setText(QStringLiteral("   "));
        form->submit();
        QVERIFY(!form->isSaving());
        QCOMPARE(f.rig.server.count("POST", "/api/service-type"), 0);
    }

    void droppingShowsTheNewOrderAtOnceAndSavesIt()
    {
        Fixture f;
        f.openLoaded();
        f.page->addMainService(QStringLiteral("Yoga"));
        f.toasts.clear();
        // Held, so the new order on screen can only come from the drop itself and not from the
        // backend.
        f.rig.server.route("PUT", "/api/service-type/category/order", ScriptedReply::json(200, QJsonObject()).held());
        // With yoga added, housekeeping moves from index 0 to index 4 and the four others each
        // move up by one.
        const QStringList moved{"laundry", "spa-and-wellness", "room service", "yoga", "housekeeping"};

        // Housekeeping onto the local yoga, the last card: housekeeping takes its place.
        QVERIFY(drop(f.page->cell("yoga"), mainServiceDragData(QStringLiteral("housekeeping"))));
        QCOMPARE(f.page->shownKeys(), moved);
        QCOMPARE(f.gridOrder(), moved);
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        // The page shows five keys but sends four: yoga has no service yet, so the backend doesn't
        // know it and it is left out of the saved order.
        QCOMPARE(f.rig.server.requestsTo("PUT", "/api/service-type/category/order").first().jsonBody(),
                 QJsonValue(QJsonObject{{"categories", QJsonArray{"laundry", "spa-and-wellness", "room service",
                                                                  "housekeeping"}}}));

        // The backend's new order comes with the next read; the local key goes back to the end.
        QJsonArray reordered;
        for (const QJsonValue &service : catalogue) {
            QJsonObject changed = service.toObject();
            const QString key = changed.value("category").toString();
            // The numbers become laundry 0, spa-and-wellness 1, room service 2 and housekeeping 4.
            // The gap at 3 is yoga's place, and only the relative order matters.
            changed.insert("categoryOrder", int(moved.indexOf(key)));
            reordered.append(changed);
        }
        // Has to be routed before the reply is released, because the successful save starts the
        // second read.
        f.rig.server.route("GET", "/api/service-type", ScriptedReply::json(200, reordered));
        f.rig.server.releaseHeld();
        QTRY_COMPARE(f.reads(), 2);
        // The dropped order gives way to the backend's only after the save and the new list, so
        // the final order is compared after that.
        QTRY_VERIFY(!f.page->pendingOrder());
        QCOMPARE(f.page->shownKeys(),
                 (QStringList{"laundry", "spa-and-wellness", "room service", "housekeeping", "yoga"}));
        QVERIFY(!f.toast());
    }

    void aFailedOrderSaveBringsTheOldOrderBack()
    {
        Fixture f;
        f.openLoaded();
        f.rig.server.route("PUT", "/api/service-type/category/order", ScriptedReply::json(500, QJsonObject()));
        // Laundry goes from index 1 to the place of room service at index 3, and the two cards in
        // between move up. The order is compared at once, before the event loop can deliver the
        // refusal.
        QVERIFY(drop(f.page->cell("room service"), mainServiceDragData(QStringLiteral("laundry"))));
        QCOMPARE(f.page->shownKeys(), (QStringList{"housekeeping", "spa-and-wellness", "room service", "laundry"}));

        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not save the new order"));
        QVERIFY(f.toast()->isError);
        // By the time the toast shows, the dropped order is already gone. The list is then read
        // again even though the save failed.
        QCOMPARE(f.page->shownKeys(), catalogueOrder);
        QTRY_COMPARE(f.reads(), 2);
    }

    void onlyThisProgramsDragsOfAnotherCardAreTaken()
    {
        Fixture f;
        f.openLoaded();
        MainServiceDropCell *laundry = f.page->cell("laundry");
        // Three refusals: a card on itself, the right type from another source, and plain text
        // that happens to be a valid key. None may leave the outline on, change the order or send
        // a request.
        QVERIFY(!drop(laundry, mainServiceDragData(QStringLiteral("laundry"))));
        QVERIFY(!drop(laundry, foreignDragData(QStringLiteral("housekeeping"))));
        auto *text = new QMimeData;
        text->setText(QStringLiteral("housekeeping"));
        QVERIFY(!drop(laundry, text));
        QVERIFY(!laundry->isHighlighted());
        QCOMPARE(f.page->shownKeys(), catalogueOrder);
        QCOMPARE(f.rig.server.count("PUT", "/api/service-type/category/order"), 0);
    }

    void aCellIsOutlinedWhileADragHoversOverIt()
    {
        Fixture f;
        f.openLoaded();
        MainServiceDropCell *cell = f.page->cell("laundry");
        // The event only points to the data, so it is kept here for as long as the hover lasts.
        const std::unique_ptr<QMimeData> data(mainServiceDragData(QStringLiteral("housekeeping")));
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &enter);
        QVERIFY(cell->isHighlighted());
        QDragLeaveEvent leave;
        QApplication::sendEvent(cell, &leave);
        QVERIFY(!cell->isHighlighted());
    }

    void switchingAMainServiceChangesOnlyServicesThatDiffer_data()
    {
        // In housekeeping s1 is on and s2 is off. Turning the main service off therefore concerns
        // s1 alone, and turning it on s2 alone.
        QTest::addColumn<bool>("value");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("off: the one that is on") << false << QStringList{"s1"} << "Housekeeping turned off";
        QTest::newRow("on: the one that is off") << true << QStringList{"s2"} << "Housekeeping turned on";
    }
    void switchingAMainServiceChangesOnlyServicesThatDiffer()
    {
        QFETCH(bool, value);
        QFETCH(QStringList, changed);
        QFETCH(QString, toast);
        Fixture f;
        f.openLoaded();
        MainServiceCard &card = f.card("housekeeping");
        // One active service out of two is enough for the card to count as on.
        QCOMPARE(card.onOffLabel()->text(), QStringLiteral("On"));
        QVERIFY(card.mainSwitch()->isOn());
        // Both services get a route, although one request is expected. A needless second one would
        // then be answered and show up in the count below.
        for (const QString &id : QStringList{"s1", "s2"})
            f.rig.server.route("PUT", "/api/service-type/" + id, ScriptedReply::json(200, QJsonObject()));

        card.setMainServiceActive(value);
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);
        for (const QString &id : QStringList{"s1", "s2"}) {
            const auto sent = f.rig.server.requestsTo("PUT", "/api/service-type/" + id);
            QCOMPARE(sent.size(), changed.contains(id) ? 1 : 0);
            if (!sent.isEmpty())
                QCOMPARE(sent.first().jsonBody(), QJsonValue(QJsonObject{{"active", value}}));
        }
        // The list is read once more after the change.
        QTRY_COMPARE(f.reads(), 2);
    }

    void switchingOnFromOffSendsOneRequestPerService()
    {
        // With every service off the card counts as off, and switching it on concerns all three.
        // Here the switch itself is clicked, while the test above calls the card's method.
        QJsonArray allOff;
        for (const QString &id : QStringList{"a", "b", "c"})
            allOff.append(serviceJson(id, "spa", "Service " + id, {{"active", false}}));
        Fixture f(allOff);
        f.openLoaded();
        QCOMPARE(f.card("spa").onOffLabel()->text(), QStringLiteral("Off"));
        QVERIFY(!f.card("spa").mainSwitch()->isOn());
        for (const QString &id : QStringList{"a", "b", "c"})
            f.rig.server.route("PUT", "/api/service-type/" + id, ScriptedReply::json(200, QJsonObject()));
        f.card("spa").mainSwitch()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Spa turned on"));
        for (const QString &id : QStringList{"a", "b", "c"})
            QCOMPARE(f.rig.server.count("PUT", "/api/service-type/" + id), 1);
    }

    void aPartlyFailedSwitchShowsOneToastAndReadsAgain()
    {
        QJsonArray allOn;
        for (const QString &id : QStringList{"a", "b", "c"})
            allOn.append(serviceJson(id, "spa", "Service " + id));
        Fixture f(allOn);
        f.openLoaded();
        f.rig.server.route("PUT", "/api/service-type/a", ScriptedReply::json(200, QJsonObject()));
        f.rig.server.route("PUT", "/api/service-type/b", ScriptedReply::json(500, QJsonObject()));
        // The reply for c is held, so the group stays unfinished although a and b can be answered.
        f.rig.server.route("PUT", "/api/service-type/c", ScriptedReply::json(404, QJsonObject()).held());

        f.card("spa").setMainServiceActive(false);
        // Every request goes out at once; the outcome waits for the last of them.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        QTRY_COMPARE(f.rig.server.count("PUT", "/api/service-type/b"), 1);
        QVERIFY(!f.toast());
        QCOMPARE(f.reads(), 1);
        f.rig.server.releaseHeld();

        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not update main service"));
        QVERIFY(f.toast()->isError);
        // Two of the three requests fail, b with 500 and c with 404, yet no second toast waits
        // behind the first.
        QCOMPARE(f.toasts.waitingCount(), 0);
        // The list is read again despite the failure, because a was changed and the page has to
        // show the mixed result.
        QTRY_COMPARE(f.reads(), 2);
    }

    void cardImageEditorStartsWithTheCardsImage_data()
    {
        // Laundry's image comes from its service, so no hint is shown. Spa-and-wellness has none
        // in the catalogue, so the editor starts with a built-in address and says so.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("builtInHint");
        QTest::newRow("the services' own image") << "laundry" << "https://img.test/laundry.jpg" << false;
        QTest::newRow("a built-in default") << "spa-and-wellness"
                                            << stockPhotoUrl(QStringLiteral("1540555700478-4be289fbecef")) << true;
    }
    void cardImageEditorStartsWithTheCardsImage()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, builtInHint);
        Fixture f;
        f.openLoaded();
        ServiceCardImageEditor *editor = f.card(key).imageEditor();
        QCOMPARE(editor->text(), text);
        QCOMPARE(editor->builtInHintLabel()->isVisibleTo(editor), builtInHint);
    }

    void cardImageSaveShowsItsWholeLabel_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280 window beside the sidebar") << 1024;
        QTest::newRow("1280 wide") << 1280;
        QTest::newRow("700 wide") << 700;
    }
    void cardImageSaveShowsItsWholeLabel()
    {
        QFETCH(int, width);
        Fixture f;
        f.openLoaded(width);
        for (const QString &key : catalogueOrder) {
            AppButton *save = f.card(key).imageEditor()->saveButton();
            // Waits until the layout has shown the button, since its width means nothing before
            // that.
            QTRY_VERIFY(save->isVisible());
            // A button narrower than its size hint would cut its label. The key in the message
            // tells which card was too tight.
            QVERIFY2(save->width() >= save->sizeHint().width(), qPrintable(key));
        }
    }

    // The key is taken as it is written. "SPA" finds no built-in picture, so the field starts
    // empty and the hint stays hidden.
    void noBuiltInImageForAKeyInCapitals()
    {
        Fixture f(QJsonArray{serviceJson("x", "SPA", "Sauna")});
        f.openLoaded();
        ServiceCardImageEditor *editor = f.card("SPA").imageEditor();
        QCOMPARE(editor->text(), QString());
        QVERIFY(!editor->builtInHintLabel()->isVisibleTo(editor));
    }

    void aCardImageMustBeAWholeWebAddress_data()
    {
        // Each row breaks one rule: the scheme must be http or https, the address may hold no
        // blank, and the scheme can't be left out.
        QTest::addColumn<QString>("text");
        QTest::newRow("ftp") << "ftp://img.test/a.jpg";
        QTest::newRow("a blank inside") << "https://img.test/a b.jpg";
        QTest::newRow("no scheme") << "img.test/a.jpg";
    }
    void aCardImageMustBeAWholeWebAddress()
    {
        QFETCH(QString, text);
        Fixture f;
        f.openLoaded();
        ServiceCardImageEditor *editor = f.card("laundry").imageEditor();
        QTest::keyClick(editor->field(), Qt::Key_End);
        // Selects the old address so that the typed text replaces it instead of being added to it.
        editor->field()->selectAll();
        QTest::keyClicks(editor->field(), text);
        editor->saveButton()->click();
        QCOMPARE(f.toast()->title, QStringLiteral("Enter a full image URL starting with http(s)://"));
        QVERIFY(f.toast()->isError);
        // The refused text stays in the field to be corrected, and nothing has been sent.
        QCOMPARE(editor->text(), text);
        QCOMPARE(f.rig.server.count("PUT", "/api/service-type/category/laundry/image"), 0);
    }

    void savingTheCardImage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("toast");
        QTest::newRow("an address, trimmed") << "  https://img.test/new.jpg " << "https://img.test/new.jpg"
                                            << "Card image updated";
        // Three blanks are trimmed to an empty string, which is sent as the image and takes the
        // card's own one away. It is not refused as an incomplete address.
        QTest::newRow("nothing clears it") << "   " << "" << "Card image cleared";
    }
    void savingTheCardImage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        Fixture f;
        f.openLoaded();
        // The route and the lookup use the key with its plain blank, while rawPath shows what was
        // really sent, with the blank encoded as %20.
        f.rig.server.route("PUT", "/api/service-type/category/room service/image",
                           ScriptedReply::json(200, QJsonObject()).held());
        ServiceCardImageEditor *editor = f.card("room service").imageEditor();
        editor->field()->selectAll();
        QTest::keyClicks(editor->field(), typed);
        // Typing marks the field as edited. The mark has to go once the save succeeds, and it
        // stays after a failed one, as the next test shows.
        QVERIFY(editor->isEdited());
        editor->saveButton()->click();
        QVERIFY(editor->isSaving());
        QVERIFY(!editor->saveButton()->isEnabled());
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        const RecordedRequest request = f.rig.server.requestsTo("PUT", "/api/service-type/category/room service/image").first();
        QCOMPARE(request.rawPath, QStringLiteral("/api/service-type/category/room%20service/image"));
        QCOMPARE(request.jsonBody(), QJsonValue(QJsonObject{{"image", sent}}));
        f.rig.server.releaseHeld();

        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);
        QVERIFY(!f.toast()->isError);
        QVERIFY(!editor->isSaving());
        QVERIFY(!editor->isEdited());
        QTRY_COMPARE(f.reads(), 2);
    }

    void aFailedImageSaveKeepsTheTypedText()
    {
        Fixture f;
        f.openLoaded();
        f.rig.server.route("PUT", "/api/service-type/category/laundry/image", ScriptedReply::json(500, QJsonObject()));
        ServiceCardImageEditor *editor = f.card("laundry").imageEditor();
        editor->field()->selectAll();
        QTest::keyClicks(editor->field(), QStringLiteral("https://img.test/other.jpg"));
        editor->saveButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not update the card image"));
        QVERIFY(editor->isEdited());
        QVERIFY(!editor->isSaving());

        // A new list leaves the typed text alone while it is not saved.
        serviceTypesProvider.discard(f.context);
        QTRY_COMPARE(f.reads(), 2);
        QTRY_COMPARE(serviceTypesProvider(f.context)->status(), QueryStatus::data);
        // The card keeps the same editor through the refresh, so its text wasn't carried over into
        // a new one.
        QCOMPARE(editor, f.card("laundry").imageEditor());
        QCOMPARE(editor->text(), QStringLiteral("https://img.test/other.jpg"));
    }

    void hoursChipSummarisesTheFirstServicesMainServiceHours_data()
    {
        // Main service hours are repeated in its services as categoryAvailability, and the chip
        // takes them from one service. The rows cover no hours, paused hours, differing services
        // and open hours.
        QTest::addColumn<QJsonArray>("services");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closedNow");
        QTest::newRow("none: always") << QJsonArray{serviceJson("a", "spa", "Sauna")} << "Hours: Always" << false;
        QTest::newRow("paused")
            << QJsonArray{serviceJson("a", "spa", "Sauna",
                                      {{"categoryAvailability", QJsonObject{{"type", "daily"}, {"isAvailable", false}}},
                                       {"isCategoryCurrentlyAvailable", false}})}
            << "Hours: Paused" << true;
        // Sauna has sortOrder 0 and no hours, while Steam has hours and is closed. The chip
        // follows Sauna, so it says Always and shows nothing as closed.
        QTest::newRow("only the first service counts")
            << QJsonArray{serviceJson("a", "spa", "Sauna", {{"sortOrder", 0}}),
                          serviceJson("b", "spa", "Steam",
                                      {{"sortOrder", 1},
                                       {"categoryAvailability", QJsonObject{{"type", "daily"}, {"startTime", "07:00"}, {"endTime", "10:30"}}},
                                       {"isCategoryCurrentlyAvailable", false}})}
            << "Hours: Always" << false;
        QTest::newRow("open now")
            << QJsonArray{serviceJson("a", "spa", "Sauna",
                                      {{"categoryAvailability", QJsonObject{{"type", "daily"}, {"startTime", "07:00"}, {"endTime", "10:30"}}},
                                       {"isCategoryCurrentlyAvailable", true}})}
            << "Hours: Daily 07:00–10:30" << false;
    }
    void hoursChipSummarisesTheFirstServicesMainServiceHours()
    {
        QFETCH(QJsonArray, services);
        QFETCH(QString, text);
        QFETCH(bool, closedNow);
        Fixture f(services);
        f.openLoaded();
        QCOMPARE(f.card("spa").hoursChip()->shownText(), text);
        QCOMPARE(f.card("spa").hoursChip()->showsClosedNow(), closedNow);
    }

    void serviceRowsShowOwnHoursAndClosedNow_data()
    {
        // The rows tell two things apart: the text of a service's own schedule, and the chip that
        // marks it as closed now.
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("closedNow");
        QTest::newRow("no schedule") << QJsonObject() << QString() << false;
        // A schedule of type always gives no text even when it is paused, while the paused daily
        // one below reads Paused.
        QTest::newRow("always, paused") << QJsonObject{{"availability", QJsonObject{{"type", "always"}, {"isAvailable", false}}}}
                                        << QString() << false;
        // Days are numbers, with 6 shown as Sat and 0 as Sun.
        QTest::newRow("weekly") << QJsonObject{{"availability", QJsonObject{{"type", "weekly"}, {"daysOfWeek", QJsonArray{6, 0}},
                                                                           {"startTime", "10:00"}, {"endTime", "12:00"}}}}
                                << "Sat, Sun 10:00–12:00" << false;
        QTest::newRow("daily, paused") << QJsonObject{{"availability", QJsonObject{{"type", "daily"}, {"isAvailable", false}}}}
                                       << "Paused" << false;
        QTest::newRow("on and closed now") << QJsonObject{{"isCurrentlyAvailable", false}} << QString() << true;
        // A service that is switched off isn't marked as closed too, although the same flag marks
        // the active one above.
        QTest::newRow("off and closed now") << QJsonObject{{"isCurrentlyAvailable", false}, {"active", false}} << QString()
                                            << false;
    }
    void serviceRowsShowOwnHoursAndClosedNow()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QString, hours);
        QFETCH(bool, closedNow);
        Fixture f(QJsonArray{serviceJson("a", "spa", "Sauna", extra)});
        f.openLoaded();
        ServiceRow *row = f.card("spa").rows().first();
        // A row without hours may have no label at all, so a null label counts as an empty text.
        QCOMPARE(row->hoursLabel() ? row->hoursLabel()->text() : QString(), hours);
        QCOMPARE(row->closedChip()->isVisibleTo(row), closedNow);
    }

    void anOffServiceIsStruckThrough()
    {
        Fixture f;
        f.openLoaded();
        // Rows are sorted by sortOrder, so the inactive Room cleaning comes first and the active
        // Extra towels second.
        const QList<ServiceRow *> rows = f.card("housekeeping").rows();
        QCOMPARE(rows.at(0)->service().name, QStringLiteral("Room cleaning"));
        QVERIFY(rows.at(0)->nameLabel()->font().strikeOut());
        QVERIFY(!rows.at(0)->activeSwitch()->isOn());
        QVERIFY(!rows.at(1)->nameLabel()->font().strikeOut());
    }

    void deletingAMainServiceOnlyOnThePageSendsNothing()
    {
        Fixture f;
        f.openLoaded();
        f.page->addMainService(QStringLiteral("Yoga"));
        f.toasts.clear();
        f.card("yoga").deleteButton()->click();
        auto *dialog = f.window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        // value(0) gives an empty string when no label matches, so a missing message fails the
        // next check instead of reading past the list.
        const QString message = labelTexts(f.window).filter(QStringLiteral("This removes")).value(0);
        QVERIFY(message.startsWith(QStringLiteral("This removes the main service and all 0 services under it")));
        dialog->confirmButton()->click();
        QTRY_VERIFY(!f.page->shownKeys().contains(QStringLiteral("yoga")));
        // The one request is the first list read. Yoga was never on the backend, so removing it is
        // a change on the page alone and raises no toast.
        QCOMPARE(f.rig.server.requests().size(), 1);
        QVERIFY(!f.toast());
    }

    void deletingAMainServiceWithServices()
    {
        Fixture f;
        f.openLoaded();
        f.rig.server.route("DELETE", "/api/service-type/category/room service", ScriptedReply::json(200, QJsonObject()));
        f.card("room service").deleteMainService();
        f.window.findChild<ConfirmDialog *>()->confirmButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Room Service removed"));
        // The route matches the key with its blank, and the raw path shows that it travelled as
        // %20.
        QCOMPARE(f.rig.server.requestsTo("DELETE", "/api/service-type/category/room service").first().rawPath,
                 QStringLiteral("/api/service-type/category/room%20service"));
        QTRY_COMPARE(f.reads(), 2);
    }

    void cancellingADeleteSendsNothing()
    {
        Fixture f;
        f.openLoaded();
        f.card("laundry").rows().first()->deleteButton()->click();
        auto *dialog = f.window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        dialog->cancelButton()->click();
        // The dialog doesn't have to be gone as soon as the click returns, so its end is awaited
        // before the requests are counted.
        QTRY_VERIFY(!f.window.findChild<ConfirmDialog *>());
        QCOMPARE(f.rig.server.requests().size(), 1);
    }

    void deletingAService()
    {
        Fixture f;
        f.openLoaded();
        // The 404 stands for a service that the backend no longer has. The removal counts as
        // failed, and the list is still read again, which brings the page up to date.
        f.rig.server.route("DELETE", "/api/service-type/s4", ScriptedReply::json(404, QJsonObject()));
        f.card("laundry").rows().first()->deleteButton()->click();
        // The texts are collected while the dialog is open, before the confirmation closes it.
        const QStringList texts = labelTexts(f.window);
        QVERIFY(texts.contains(QStringLiteral("Delete \"Pressing\"?")));
        QVERIFY(texts.contains(QStringLiteral("Guests will no longer be able to request it.")));
        f.window.findChild<ConfirmDialog *>()->confirmButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not remove service"));
        QTRY_COMPARE(f.reads(), 2);
    }

    void renamingAService()
    {
        Fixture f;
        f.openLoaded();
        f.rig.server.route("PUT", "/api/service-type/s4", ScriptedReply::json(200, QJsonObject()));
        f.card("laundry").rows().first()->renameButton()->click();
        auto *dialog = f.window.findChild<ServiceNameDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("Pressing"));
        // The name field gets the keyboard focus without a click, though not necessarily at once,
        // so this is awaited.
        QTRY_COMPARE(f.window.focusWidget(), dialog->nameField());

        dialog->nameField()->setText(QStringLiteral("   "));
        dialog->submit();
        // A name of blanks is refused inside the dialog, which stays open and sends nothing.
        QCOMPARE(dialog->errorLabel()->text(), QStringLiteral("Name is required"));
        QVERIFY(f.window.findChild<ServiceNameDialog *>());
        QCOMPARE(f.rig.server.count("PUT", "/api/service-type/s4"), 0);

        dialog->nameField()->setText(QStringLiteral(" Ironing "));
        dialog->saveButton()->click();
        QTRY_COMPARE(f.rig.server.count("PUT", "/api/service-type/s4"), 1);
        // The name is trimmed and is the only field sent, so the service's other values aren't
        // touched.
        QCOMPARE(f.rig.server.requestsTo("PUT", "/api/service-type/s4").first().jsonBody(),
                 QJsonValue(QJsonObject{{"name", "Ironing"}}));
        QTRY_COMPARE(f.reads(), 2);
        // Checked after the second read, when the save is long finished. A successful rename shows
        // no toast, unlike saved hours.
        QVERIFY(!f.toast());
    }

    void savingTheHoursOfAService()
    {
        Fixture f;
        f.openLoaded();
        f.rig.server.route("PUT", "/api/service-type/s4", ScriptedReply::json(200, QJsonObject()));
        f.card("laundry").rows().first()->hoursButton()->click();
        auto *dialog = f.window.findChild<ServiceHoursDialog *>();
        QVERIFY(dialog);
        // Pressing has no schedule of its own, and the dialog starts such a service as always
        // open.
        QCOMPARE(dialog->schedule(), alwaysOpenSchedule());
        chooseMode(dialog->editor()->modeChooser(), QStringLiteral("daily"));
        QTRY_COMPARE(dialog->schedule().type, QStringLiteral("daily"));
        // Copied before saving, because the dialog that holds the schedule closes on success.
        const AvailabilitySchedule chosen = dialog->schedule();

        dialog->saveButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Pressing hours updated"));
        const QJsonObject sent = f.rig.server.requestsTo("PUT", "/api/service-type/s4").first().jsonBody().toObject();
        // The body holds the availability and nothing else, so saving hours can't overwrite the
        // name or the active state.
        QCOMPARE(sent.keys(), QStringList{"availability"});
        QCOMPARE(sent.value("availability").toObject(), chosen.toJson());
        QTRY_VERIFY(!f.window.findChild<ServiceHoursDialog *>());
        QTRY_COMPARE(f.reads(), 2);
    }

    // The dialog closes with the page, but hours once sent end as they would with it open: the
    // toast or the refusal is shown, and saved hours are read again on the next visit.
    void aSentHoursSaveFinishesWhenThePageIsLeft_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("isError");
        QTest::newRow("saved") << 200 << "Pressing hours updated" << false;
        QTest::newRow("refused") << 500 << "Could not save the hours" << true;
    }
    void aSentHoursSaveFinishesWhenThePageIsLeft()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, isError);
        Fixture f;
        f.openLoaded();
        f.rig.server.route("PUT", "/api/service-type/s4", ScriptedReply::json(status, QJsonObject()).held());
        clickInLoop(f.card("laundry").rows().first()->hoursButton());
        auto *dialog = f.window.findChild<ServiceHoursDialog *>();
        QVERIFY(dialog);
        // The hours are sent unchanged. What matters here is that the request is under way, which
        // the next line waits for, before the page goes.
        clickInLoop(dialog->saveButton());
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // Leaving the page closes its modals first.
        ModalOverlay::closeAllIn(&f.window);
        QTRY_VERIFY(!f.window.findChild<ServiceHoursDialog *>());
        // The reply is still held, so both the dialog and the page are gone when it comes.
        delete std::exchange(f.page, nullptr);
        const int reads = f.reads();
        f.rig.server.releaseHeld();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);
        QCOMPARE(f.toast()->isError, isError);

        f.open();
        QTRY_VERIFY(!f.page->shownKeys().isEmpty());
        // Saved hours make the held list out of date, so the return visit reads it once more. A
        // refusal leaves it in use, without another read.
        QCOMPARE(f.reads(), isError ? reads : reads + 1);
    }

    void aFailedHoursSaveKeepsTheDialogOpen()
    {
        Fixture f;
        f.openLoaded();
        // Hours of a main service are saved under its category, not under one of its services as
        // in the tests above.
        f.rig.server.route("PUT", "/api/service-type/category/spa-and-wellness/availability",
                           ScriptedReply::json(500, QJsonObject()));
        f.card("spa-and-wellness").hoursChip()->click();
        auto *dialog = f.window.findChild<ServiceHoursDialog *>();
        QVERIFY(dialog);
        // The main service starts from the hours its first service repeats.
        QCOMPARE(dialog->schedule().type, QStringLiteral("daily"));
        QCOMPARE(dialog->schedule().startTime, std::optional<QString>("09:00"));
        chooseMode(dialog->editor()->modeChooser(), QStringLiteral("weekly"));
        QTRY_COMPARE(dialog->schedule().type, QStringLiteral("weekly"));

        dialog->saveButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Could not save the hours"));
        // Still the same dialog and not a newly opened one, so the chosen weekly mode is kept for
        // another try.
        QCOMPARE(f.window.findChild<ServiceHoursDialog *>(), dialog);
        QCOMPARE(dialog->schedule().type, QStringLiteral("weekly"));
        QVERIFY(!dialog->saveButton()->isLoading());
        // Neither the refusal nor the cancel below reads the list again, since nothing was saved.
        QCOMPARE(f.reads(), 1);

        dialog->cancelButton()->click();
        QTRY_VERIFY(!f.window.findChild<ServiceHoursDialog *>());
        QCOMPARE(f.reads(), 1);
    }
};

// The test class is defined in this .cpp, so its moc output has to be included below.
QTEST_MAIN(TestServiceCatalogPage)
#include "tst_servicecatalogpage.moc"
