/*
 * Drives the main category and subcategory forms against a scripted backend and checks what they
 * show and what JSON they send. A test builds a Fixture, which scripts the add-on list, the saves
 * and the add-on links, then shows a form with mainForm or subForm, fills in fields and clicks
 * save. A successful save takes two requests: the category itself, then a PUT of its add-on ids
 * under the category's id. The form's callback raises saves after both, so tests wait on that
 * counter before they read the recorded requests through body().
 */
#include "features/categories/addonpicker.h"
#include "features/categories/categoryforms.h"

#include "menupagerig.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/chipmultiselect.h"
#include "ui/formtextfield.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

MainCategory mainCategory(const QString &id, qint64 order, std::optional<QString> image = std::nullopt)
{
    MainCategory main;
    main.id = id;
    main.name = QStringLiteral("Breakfast");
    main.order = order;
    main.image = std::move(image);
    return main;
}

// A form shown in the window, with the add-ons the hotel has.
struct Fixture : MenuPageRig
{
    // Counts the forms' saved callbacks. It stays 0 when the add-on links fail after the category
    // was stored, so 1 means the whole save went through.
    int saves = 0;

    explicit Fixture(const ScriptedReply &addOns = ScriptedReply::json(200, QJsonArray{addOnJson("a1", "Extra Cheese", 40, 0),
                                                                                       addOnJson("a2", "Raita", 50, 1)}))
    {
        rig.server.route("GET", "/api/add-on", addOns);
        // Both creates answer with the id new1, which the form then uses in the links path; that
        // is why the link routes below cover new1 beside the edited ids m1 and s1.
        rig.server.route("POST", "/api/main-category", ScriptedReply::json(201, QJsonObject{{"_id", "new1"}}));
        rig.server.route("PUT", "/api/main-category/m1", ScriptedReply::json(200, QJsonObject{{"_id", "m1"}}));
        rig.server.route("POST", "/api/category", ScriptedReply::json(201, QJsonObject{{"_id", "new1"}}));
        rig.server.route("PUT", "/api/category/s1", ScriptedReply::json(200, QJsonObject{{"_id", "s1"}}));
        for (const char *link : {"/api/add-on/main-category/new1/add-ons", "/api/add-on/main-category/m1/add-ons",
                                 "/api/add-on/category/new1/add-ons", "/api/add-on/category/s1/add-ons"})
            rig.server.route("PUT", link, ScriptedReply::json(200, QJsonObject()));
        new QVBoxLayout(&window);
    }

    template<typename Form>
    Form *show(Form *form)
    {
        window.layout()->addWidget(form);
        window.resize(480, 900);
        window.show();
        // QVERIFY leaves the enclosing function with a bare return, which a function returning a
        // pointer cannot have, so it runs inside a lambda. A failure is recorded, yet show() still
        // hands back the form.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&window)); }();
        return form;
    }

    // Without a category the form creates, with one it updates. A test that types no order, such
    // as retryAfterFailedLinksDoesNotCreateTwice, depends on the suggested number to get past the
    // order check.
    MainCategoryFormDialog *mainForm(std::optional<MainCategory> category, OutletKey outlet = std::nullopt,
                                     qint64 suggested = 5)
    {
        return show(new MainCategoryFormDialog(context, std::move(category), std::move(outlet), suggested,
                                               [this] { ++saves; }));
    }

    // The parents on offer are m1 and m2, so another parent id counts as unlisted. The 1 is the
    // order a new subcategory sends; an edited one sends none.
    SubcategoryFormDialog *subForm(std::optional<Subcategory> sub, std::optional<QString> parent)
    {
        return show(new SubcategoryFormDialog(context, {mainCategory("m1", 1), mainCategory("m2", 2)}, std::move(sub),
                                              std::move(parent), 1, std::nullopt, [this] { ++saves; }));
    }

    // Gives the latest matching request, or an empty object when none was sent. A check that a key
    // is absent therefore passes without a request too, and needs a second check beside it.
    QJsonObject body(const QByteArray &method, const QString &path) const
    {
        const auto sent = rig.server.requestsTo(method, path);
        return sent.isEmpty() ? QJsonObject() : sent.last().jsonBody().toObject();
    }
};

} // namespace

// Lets the data tables carry an OutletKey through addColumn and QFETCH. The macro has to stand at
// global scope, outside the namespace above.
Q_DECLARE_METATYPE(OutletKey)

class TestCategoryForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void displayOrderMustBeOneOrMore_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sent");
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("negative") << "-3" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blanks around seven") << " 7 " << 7;
    }
    void displayOrderMustBeOneOrMore()
    {
        QFETCH(QString, typed);
        QFETCH(int, sent);
        Fixture f;
        MainCategoryFormDialog *form = f.mainForm(std::nullopt);
        form->nameField()->lineEdit()->setText(QStringLiteral(" Breakfast "));
        form->orderField()->lineEdit()->setText(typed);
        form->saveButton()->click();
        if (sent < 0) {
            QCOMPARE(form->orderField()->errorText(), QStringLiteral("Enter 1 or more"));
            // Gives a wrongly sent request time to reach the server before the list of writes is
            // checked.
            QTest::qWait(50);
            QVERIFY(f.writes().isEmpty());
            return;
        }
        QTRY_COMPARE(f.saves, 1);
        const QJsonObject body = f.body("POST", "/api/main-category");
        QCOMPARE(body.value("order").toInt(), sent);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Breakfast"));
    }

    void editedOrderZeroMustBeChanged()
    {
        Fixture f;
        MainCategoryFormDialog *form = f.mainForm(mainCategory("m1", 0));
        QCOMPARE(form->orderField()->text(), QStringLiteral("0"));
        form->saveButton()->click();
        QCOMPARE(form->orderField()->errorText(), QStringLiteral("Enter 1 or more"));
        QVERIFY(f.writes().isEmpty());
    }

    void mainBodies_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<OutletKey>("outlet");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QJsonObject>("body");
        // The bodies are compared whole, so a key too many fails as well as a missing one. with()
        // takes its object by value and leaves base as it was for the next row.
        const QJsonObject base{{"name", "Breakfast"}, {"order", 5}, {"availability", QJsonObject{{"type", "always"}}}};
        auto with = [](QJsonObject body, const QString &key, const QJsonValue &value) {
            body.insert(key, value);
            return body;
        };
        QTest::newRow("create for the main outlet, blank picture") << false << OutletKey() << "   " << base;
        QTest::newRow("create for an outlet") << false << OutletKey("o2") << " https://img/p.png "
                                              << with(with(base, "outlet", "o2"), "image", "https://img/p.png");
        // An emptied picture is sent as an explicit null here, where a create leaves the key out.
        // The form is given outlet o2, yet the body has no outlet key.
        QTest::newRow("update never names the outlet, a blank picture clears")
            << true << OutletKey("o2") << "" << with(base, "image", QJsonValue::Null);
    }
    void mainBodies()
    {
        QFETCH(bool, editing);
        QFETCH(OutletKey, outlet);
        QFETCH(QString, image);
        QFETCH(QJsonObject, body);
        Fixture f;
        MainCategoryFormDialog *form = f.mainForm(editing ? std::optional(mainCategory("m1", 5, "https://old")) : std::nullopt,
                                                  outlet);
        QCOMPARE(form->saveButton()->text(), editing ? QStringLiteral("Update Category") : QStringLiteral("Create Category"));
        form->nameField()->lineEdit()->setText(QStringLiteral("Breakfast"));
        form->orderField()->lineEdit()->setText(QStringLiteral("5"));
        form->imageField()->lineEdit()->setText(image);
        form->saveButton()->click();
        QTRY_COMPARE(f.saves, 1);
        const QString id = editing ? QStringLiteral("m1") : QStringLiteral("new1");
        QCOMPARE(f.body(editing ? "PUT" : "POST", editing ? "/api/main-category/m1" : "/api/main-category"), body);
        // The links always go, also with nothing chosen.
        QCOMPARE(f.body("PUT", "/api/add-on/main-category/" + id + "/add-ons"),
                 (QJsonObject{{"addOns", QJsonArray()}}));
    }

    void newSubcategoryGoesFirstUnderItsParent()
    {
        Fixture f;
        SubcategoryFormDialog *form = f.subForm(std::nullopt, QStringLiteral("m2"));
        QCOMPARE(form->parentField()->value(), QVariant(QStringLiteral("m2")));
        form->nameField()->lineEdit()->setText(QStringLiteral("Soups"));
        form->saveButton()->click();
        QTRY_COMPARE(f.saves, 1);
        QCOMPARE(f.body("POST", "/api/category"),
                 (QJsonObject{{"name", "Soups"}, {"mainCategory", "m2"}, {"order", 1},
                              {"availability", QJsonObject{{"type", "always"}}}}));
    }

    void subcategoryOfAnUnlistedParentMustPickOne()
    {
        Fixture f;
        Subcategory sub;
        sub.id = QStringLiteral("s1");
        sub.name = QStringLiteral("Soups");
        sub.mainCategoryId = QStringLiteral("elsewhere");
        SubcategoryFormDialog *form = f.subForm(sub, sub.mainCategoryId);
        // The parent "elsewhere" is not among m1 and m2, so the field starts without a value
        // instead of showing some other parent, and saving stops at its error.
        QVERIFY(!form->parentField()->value().isValid());
        form->saveButton()->click();
        QCOMPARE(form->parentField()->errorText(), QStringLiteral("Pick a main category"));
        QTest::qWait(50);
        QVERIFY(f.writes().isEmpty());
        form->parentField()->setValue(QStringLiteral("m1"));
        form->saveButton()->click();
        QTRY_COMPARE(f.saves, 1);
        // An edit keeps its place: no order.
        QVERIFY(!f.body("PUT", "/api/category/s1").contains("order"));
        // This also proves that the PUT was sent; on the empty object body() gives for a missing
        // request, the check above would pass.
        QCOMPARE(f.body("PUT", "/api/category/s1").value("mainCategory").toString(), QStringLiteral("m1"));
    }

    // Follows the chosen ids: gone and a2 are stored, but the backend lists a1 and a2. Chip 0 adds
    // a1 at the end, giving gone, a2, a1; chip 1 then takes a2 out, leaving gone, a1. The id gone
    // has no chip, so clicks cannot drop it, and saving sends it back.
    void linksKeepAnAddOnNoLongerListed()
    {
        Fixture f;
        MainCategory main = mainCategory("m1", 2);
        main.addOns = {namedAddOn("gone", "Old"), namedAddOn("a2", "Raita")};
        MainCategoryFormDialog *form = f.mainForm(main);
        QTRY_VERIFY(form->addOnPicker()->chips());
        ChipMultiSelect *chips = form->addOnPicker()->chips();
        QCOMPARE(chips->chips().size(), 2);
        QCOMPARE(chips->chips().at(0)->text(), QStringLiteral("Extra Cheese · +₹40"));
        QCOMPARE(chips->selected(), QSet<int>{1});
        chips->chips().at(0)->click();
        QCOMPARE(form->selectedAddOnIds(), (QStringList{"gone", "a2", "a1"}));
        chips->chips().at(1)->click();
        QCOMPARE(form->selectedAddOnIds(), (QStringList{"gone", "a1"}));
        form->saveButton()->click();
        QTRY_COMPARE(f.saves, 1);
        QCOMPARE(f.body("PUT", "/api/add-on/main-category/m1/add-ons"),
                 (QJsonObject{{"addOns", QJsonArray{"gone", "a1"}}}));
    }

    void pickerWithoutAddOnsSaysWhereToMakeThem_data()
    {
        QTest::addColumn<ScriptedReply>("addOns");
        QTest::newRow("none defined") << ScriptedReply::json(200, QJsonArray());
        QTest::newRow("failed") << ScriptedReply::json(403, QJsonObject{{"message", "No"}});
    }
    void pickerWithoutAddOnsSaysWhereToMakeThem()
    {
        QFETCH(ScriptedReply, addOns);
        Fixture f(addOns);
        MainCategoryFormDialog *form = f.mainForm(std::nullopt);
        // Without this wait the missing chips could merely mean that the list was still loading.
        QTRY_VERIFY(addOnsProvider(f.context)->status() != QueryStatus::loading);
        QVERIFY(!form->addOnPicker()->chips());
        QVERIFY(form->addOnPicker()->emptyText()->isVisible());
        QCOMPARE(form->addOnPicker()->emptyText()->text(), QStringLiteral("No add-ons yet. Create them under Add-Ons."));
    }

    // The first click creates new1 and then fails on the links. The form remembers the id, so the
    // second click updates new1 and sends the links again: one POST, one PUT of the category, two
    // of the links.
    void retryAfterFailedLinksDoesNotCreateTwice()
    {
        Fixture f;
        f.rig.server.routeSequence("PUT", "/api/add-on/main-category/new1/add-ons",
                                   {ScriptedReply::json(500, QJsonObject{{"message", "Links are down."}}),
                                    ScriptedReply::json(200, QJsonObject())});
        f.rig.server.route("PUT", "/api/main-category/new1", ScriptedReply::json(200, QJsonObject{{"_id", "new1"}}));
        MainCategoryFormDialog *form = f.mainForm(std::nullopt, QStringLiteral("o2"));
        form->nameField()->lineEdit()->setText(QStringLiteral("Breakfast"));
        form->saveButton()->click();
        QTRY_COMPARE(form->errorText(), QStringLiteral("Failed to save category: Links are down."));
        QCOMPARE(f.saves, 0);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Breakfast"));
        form->saveButton()->click();
        QTRY_COMPARE(f.saves, 1);
        QCOMPARE(f.count("POST", "/api/main-category"), 1);
        QCOMPARE(f.count("PUT", "/api/main-category/new1"), 1);
        QCOMPARE(f.count("PUT", "/api/add-on/main-category/new1/add-ons"), 2);
    }

    // When the category itself is refused there is no id to link to, so the add-on request must
    // not follow. The button has to leave its loading state for the user to try again.
    void failedSaveKeepsWhatWasTyped()
    {
        Fixture f;
        f.rig.server.route("POST", "/api/category", ScriptedReply::json(400, QJsonObject{{"message", "Name taken."}}));
        SubcategoryFormDialog *form = f.subForm(std::nullopt, QStringLiteral("m1"));
        form->nameField()->lineEdit()->setText(QStringLiteral("Soups"));
        form->saveButton()->click();
        QTRY_COMPARE(form->errorText(), QStringLiteral("Failed to save subcategory: Name taken."));
        QVERIFY(!form->saveButton()->isLoading());
        QCOMPARE(f.saves, 0);
        QCOMPARE(f.count("PUT", "/api/add-on/category/new1/add-ons"), 0);
    }
};

QTEST_MAIN(TestCategoryForms)
#include "tst_categoryforms.moc"
