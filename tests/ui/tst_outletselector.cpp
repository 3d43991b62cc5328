/*
 * Tests the selector that chooses which outlet's menu is edited, inside a small page over a
 * scripted server. The outlet list comes from a cached provider and the choice lives in shared
 * state, so tests can change either and watch the selector follow. It is visible only while the
 * list holds at least two outlets. The main outlet is stored as an empty key, and an id that is no
 * longer listed is shown as the main outlet without altering the stored choice.
 */
#include "ui/theme.h"
#include "ui/appdropdown.h"
#include "ui/outletselector.h"

#include "support/apitestrig.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds one outlet in the server's JSON form, with its id under "_id".
QJsonObject outlet(const QString &id, const QString &name, bool isDefault = false)
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("isDefault"), isDefault}};
}

// The main outlet comes second on purpose, so that a selector which moved it to the front would
// fail the order check.
const QJsonArray twoOutlets{outlet("bar", "Poolside Bar"), outlet("main", "Terrace Kitchen", true)};

// A page with the selector at its top, over a scripted backend.
struct Page
{
    // The client and the route are in place before the selector is built, because building it may
    // already request the list.
    explicit Page(const ScriptedReply &outlets)
    {
        context.overrideWith(apiClientProvider, *rig.client);
        rig.server.route("GET", "/api/outlets", outlets);
        window.resize(720, 300);
        auto *layout = new QVBoxLayout(&window);
        selector = new OutletSelector(context);
        layout->addWidget(selector, 0, Qt::AlignLeft);
        below = new QLabel(QStringLiteral("Categories"));
        layout->addWidget(below);
        layout->addStretch();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Waits until loading is over, whether it ended with data or an error. Without this, a check
    // that the selector is hidden could pass merely because the answer had not arrived.
    void settle() { QTRY_VERIFY(outletsProvider(context)->status() != QueryStatus::loading); }
    State<OutletKey> &selected() { return context.read(selectedOutletIdProvider); }
    // The labels of the dropdown's items in their order, including the "(Main)" suffix.
    QStringList labels() const
    {
        QStringList shown;
        for (const AppDropdownItem &item : selector->dropdown()->items())
            shown.append(item.label);
        return shown;
    }

    // Members are destroyed in reverse order: first the window with its selector, then the context
    // they use, last the rig that owns the client. Moving these lines could leave a dangling
    // reference.
    ApiTestRig rig;
    AppContext context;
    QWidget window;
    OutletSelector *selector = nullptr;
    QLabel *below = nullptr;
};

} // namespace

// Needed to use both types as test data columns.
Q_DECLARE_METATYPE(ScriptedReply)
Q_DECLARE_METATYPE(OutletKey)

class TestOutletSelector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    // With no outlet or a single one there is nothing to choose. A refused request and an answer
    // that is not a list must hide the selector in the same way.
    void absentWithoutTwoOutlets_data()
    {
        QTest::addColumn<ScriptedReply>("outlets");
        QTest::newRow("no outlet") << ScriptedReply::json(200, QJsonArray());
        QTest::newRow("one outlet") << ScriptedReply::json(200, QJsonArray{outlet("main", "Terrace Kitchen", true)});
        QTest::newRow("failed") << ScriptedReply::json(403, QJsonObject{{QStringLiteral("message"), QStringLiteral("No.")}});
        QTest::newRow("no list") << ScriptedReply::json(200, QJsonObject());
    }
    void absentWithoutTwoOutlets()
    {
        QFETCH(ScriptedReply, outlets);
        Page page(outlets);
        // Checked before and after loading, so the selector may not show up first and vanish once
        // the answer is known.
        QVERIFY(!page.selector->isVisible());
        page.settle();
        QVERIFY(!page.selector->isVisible());
        // It takes no room: what follows starts where the selector would have been.
        QTRY_COMPARE(page.below->y(), page.window.layout()->contentsMargins().top());
    }

    void absentWhileLoading()
    {
        Page page(ScriptedReply::json(200, twoOutlets).held());
        // The request has arrived but its answer is held back, so the page is surely still loading
        // at the next check.
        QTRY_COMPARE(page.rig.server.heldCount(), 1);
        QVERIFY(!page.selector->isVisible());
        page.rig.server.releaseHeld();
        QTRY_VERIFY(page.selector->isVisible());
    }

    void listsEveryOutletInServerOrder()
    {
        Page page(ScriptedReply::json(200, twoOutlets));
        QTRY_VERIFY(page.selector->isVisible());
        QCOMPARE(page.labels(), (QStringList{"Poolside Bar", "Terrace Kitchen (Main)"}));
        const auto items = page.selector->dropdown()->items();
        QCOMPARE(items.at(0).value, QVariant(QStringLiteral("bar")));
        // The main outlet's item carries an invalid value, which stands for the empty key; its own
        // id "main" is not used.
        QVERIFY(!items.at(1).value.isValid());
        QVERIFY(items.at(0).enabled && items.at(1).enabled);
        QCOMPARE(page.selector->dropdown()->fieldHeight(), 34);
        QCOMPARE(page.selector->dropdown()->width(), 208);
        const auto texts = page.selector->findChildren<QLabel *>();
        QVERIFY(std::any_of(texts.cbegin(), texts.cend(), [](const QLabel *l) { return l->text() == u"Editing menu for"; }));
    }

    void shownChoice_data()
    {
        QTest::addColumn<QJsonArray>("outlets");
        QTest::addColumn<OutletKey>("selected");
        QTest::addColumn<QString>("shown");
        // An empty key and an unknown id both show the main outlet. Without a main outlet an empty
        // key has nothing to show, so the prompt appears instead.
        QTest::newRow("nothing chosen shows the main outlet") << twoOutlets << OutletKey() << "Terrace Kitchen (Main)";
        QTest::newRow("a chosen outlet") << twoOutlets << OutletKey(QStringLiteral("bar")) << "Poolside Bar";
        QTest::newRow("an outlet gone meanwhile shows the main one")
            << twoOutlets << OutletKey(QStringLiteral("deleted")) << "Terrace Kitchen (Main)";
        const QJsonArray noMain{outlet("a", "Cafe"), outlet("b", "Bar")};
        QTest::newRow("no main outlet and nothing chosen") << noMain << OutletKey() << "Select outlet";
        QTest::newRow("no main outlet, one chosen") << noMain << OutletKey(QStringLiteral("b")) << "Bar";
    }
    void shownChoice()
    {
        QFETCH(QJsonArray, outlets);
        QFETCH(OutletKey, selected);
        QFETCH(QString, shown);
        Page page(ScriptedReply::json(200, outlets));
        // Set before the list arrives, so the selector has to apply a choice that was made
        // earlier.
        page.selected().set(selected);
        QTRY_VERIFY(page.selector->isVisible());
        QCOMPARE(page.selector->dropdown()->shownText(), shown);
        // Showing another option never changes the choice itself.
        QCOMPARE(page.selected().value(), selected);
    }

    void choosingWritesTheOutletKey()
    {
        Page page(ScriptedReply::json(200, twoOutlets));
        QTRY_VERIFY(page.selector->isVisible());
        AppDropdown *dropdown = page.selector->dropdown();
        dropdown->openMenu();
        QWidget *menu = dropdown->menu();
        QVERIFY(menu);
        // With an empty name, findChild returns the first direct child widget, which here is the
        // one that takes clicks on the entries.
        QWidget *entries = menu->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // This click at y 22 meets the first entry. The one further down at y 58 is 36 lower and
        // meets the second, so a change of row height or menu padding must be followed here.
        QTest::mouseClick(entries, Qt::LeftButton, {}, QPoint(30, 4 + 18));
        QTRY_COMPARE(page.selected().value(), OutletKey(QStringLiteral("bar")));
        QCOMPARE(dropdown->shownText(), QStringLiteral("Poolside Bar"));

        dropdown->openMenu();
        // Looked up again because the menu was opened anew, and the earlier pointer may no longer
        // be valid.
        entries = dropdown->menu()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QTest::mouseClick(entries, Qt::LeftButton, {}, QPoint(30, 4 + 36 + 18));
        // Choosing the main outlet writes the empty key, which clears the earlier "bar".
        QTRY_COMPARE(page.selected().value(), OutletKey());
        QCOMPARE(dropdown->shownText(), QStringLiteral("Terrace Kitchen (Main)"));
    }

    void hidesWhenOutletsAreDeletedElsewhere()
    {
        Page page(ScriptedReply::json(200, twoOutlets));
        QTRY_VERIFY(page.selector->isVisible());
        page.selected().set(QStringLiteral("bar"));
        // Only the next request sees the new route. Discarding the cached list below causes that
        // request, as the selector still uses the list.
        page.rig.server.route("GET", "/api/outlets", ScriptedReply::json(200, QJsonArray{outlet("main", "Terrace Kitchen", true)}));
        outletsProvider.discard(page.context);
        QTRY_VERIFY(!page.selector->isVisible());
        // The chosen outlet is gone from the list, but the selector leaves the stored key alone.
        QCOMPARE(page.selected().value(), OutletKey(QStringLiteral("bar")));
    }

    void builtWhenTheListIsCachedAlready()
    {
        Page page(ScriptedReply::json(200, twoOutlets));
        QTRY_VERIFY(page.selector->isVisible());
        // A second page: the cached list is there at once, and the selector shows only once it
        // has a parent (never as a window of its own).
        auto *second = new OutletSelector(page.context);
        QVERIFY(!second->isVisible());
        page.window.layout()->addWidget(second);
        QTRY_VERIFY(second->isVisible());
        QVERIFY(!second->isWindow());
        // The second selector was served from the cache, so the server saw no further request.
        QCOMPARE(page.rig.server.count("GET", "/api/outlets"), 1);
    }

    // Set QUORVANE_SCREENSHOT_DIR to keep a picture of the selector for a look.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("no screenshot folder");
        Page page(ScriptedReply::json(200, twoOutlets));
        QTRY_VERIFY(page.selector->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(page.window.grab().save(QDir(folder).filePath(QStringLiteral("outletselector.png"))));
        // Taken again at less than half the width, to show how the selector fits a narrow page.
        page.window.resize(300, 300);
        QCoreApplication::processEvents();
        QVERIFY(page.window.grab().save(QDir(folder).filePath(QStringLiteral("outletselector-narrow.png"))));
    }
};

QTEST_MAIN(TestOutletSelector)
#include "tst_outletselector.moc"
