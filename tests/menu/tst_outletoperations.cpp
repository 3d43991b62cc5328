/*
 * Checks that outlet calls on MenuRepository turn into the right HTTP traffic and that answers and
 * refusals come back through their tasks. The table-driven test wraps each call as an Operation,
 * runs it against a scripted server and compares the one recorded request with the row. The other
 * two tests call the repository directly and look at the value or the error the task ends with. A
 * route has to be scripted before the call that needs it is made.
 */
#include "core/repositories/menurepository.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// Runs one outlet operation, whatever it gives back.
using Operation = std::function<QCoro::Task<>(MenuRepository &)>;

// Wraps a call so that its result is dropped, which lets createOutlet, giving an Outlet, share one
// column with deleteOutlet, giving nothing. T cannot be deduced from a lambda, so each row spells
// it out, as in discarding<Outlet>.
template <typename T>
Operation discarding(std::function<QCoro::Task<T>(MenuRepository &)> call)
{
    // The captured call lives in the lambda object, not in the coroutine's frame. The Operation
    // must therefore outlive the task it starts, and so must the repository passed by reference.
    return [call](MenuRepository &menu) -> QCoro::Task<> {
        auto running = call(menu);
        // An exception from the wrapped task is rethrown here and so reaches whoever awaits the
        // outer one.
        co_await running;
    };
}

const QJsonObject storedOutlet{{"_id", "o9"}, {"name", "Rooftop Cafe"}, {"type", "cafe"}, {"sortOrder", 2}};

} // namespace

// QTest keeps column values through Qt's meta-type system, so the function type has to be known
// there.
Q_DECLARE_METATYPE(Operation)

class TestOutletOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachOperationIsOneRequest_data()
    {
        QTest::addColumn<Operation>("operation");
        // A bare literal streamed into a row becomes a QString, which suits the path; the method
        // needs an explicit QByteArray to match its column.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("body"); // undefined: no body
        const QJsonObject form{{"name", "Rooftop Cafe"}, {"type", "cafe"}};
        QTest::newRow("create") << discarding<Outlet>([form](MenuRepository &m) { return m.createOutlet(form); })
                                << QByteArray("POST") << "/api/outlets" << QJsonValue(form);
        QTest::newRow("update") << discarding<Outlet>([form](MenuRepository &m) { return m.updateOutlet("o9", form); })
                                << QByteArray("PUT") << "/api/outlets/o9" << QJsonValue(form);
        // A partial update carries just the changed key, so the name and type must not turn up in
        // the body.
        QTest::newRow("switch off")
            << discarding<Outlet>([](MenuRepository &m) { return m.updateOutlet("o9", {{"active", false}}); })
            << QByteArray("PUT") << "/api/outlets/o9" << QJsonValue(QJsonObject{{"active", false}});
        QTest::newRow("delete") << discarding<void>([](MenuRepository &m) { return m.deleteOutlet("o9"); })
                                << QByteArray("DELETE") << "/api/outlets/o9" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("make main") << discarding<void>([](MenuRepository &m) { return m.makeMainOutlet("o9"); })
                                   << QByteArray("PUT") << "/api/outlets/o9/main" << QJsonValue(QJsonValue::Undefined);
        // The ids must arrive under "order" in exactly the sequence given, since QJsonArray
        // comparison is order-sensitive.
        QTest::newRow("reorder")
            << discarding<void>([](MenuRepository &m) { return m.reorderOutlets({"main", "o9", "o3"}); })
            << QByteArray("PUT") << "/api/outlets/reorder"
            << QJsonValue(QJsonObject{{"order", QJsonArray{"main", "o9", "o3"}}});
    }
    void eachOperationIsOneRequest()
    {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        // Every row gets the same object as its answer, so the calls that return nothing must also
        // finish without error when a body comes back.
        rig.server.route(method, path, ScriptedReply::json(200, storedOutlet));

        VoidTaskProbe probe(operation(menu));
        QTRY_VERIFY(probe.isDone());
        if (probe.failed())
            QFAIL(qPrintable(probe.error().message()));
        // Checked ahead of first(), which must not be called on an empty list.
        QCOMPARE(rig.server.requests().size(), 1);
        const RecordedRequest sent = rig.server.requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, path);
        QVERIFY(sent.query.isEmpty());
        if (body.isUndefined())
            QVERIFY(sent.body.isEmpty());
        else
            QCOMPARE(sent.jsonBody(), body);
    }

    void createAndUpdateGiveTheStoredOutlet()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("POST", "/api/outlets", ScriptedReply::json(201, storedOutlet));
        // The body is valid JSON, a bare string, but not the object an outlet is read from.
        rig.server.route("PUT", "/api/outlets/o9", ScriptedReply::json(200, QJsonValue(QStringLiteral("ok"))));

        TaskProbe created(menu.createOutlet({{"name", "Rooftop Cafe"}}));
        TaskProbe updated(menu.updateOutlet("o9", {{"active", false}}));
        QTRY_VERIFY(created.isDone() && updated.isDone());
        QCOMPARE(created.value().id, QStringLiteral("o9"));
        QCOMPARE(created.value().type, QStringLiteral("cafe"));
        // An answer that is no object reads as an outlet of defaults, not a failure.
        QVERIFY(!updated.failed());
        QCOMPARE(updated.value().id, QString());
    }

    void aRefusalReachesTheCaller()
    {
        ApiTestRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("DELETE", "/api/outlets/o9",
                         ScriptedReply::json(409, QJsonObject{{"message", "This outlet still has menu items."}}));

        VoidTaskProbe probe(menu.deleteOutlet("o9"));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        QCOMPARE(probe.error().message(), QStringLiteral("This outlet still has menu items."));
        // With no status the 0 makes the comparison fail, where value() would throw.
        QCOMPARE(probe.error().statusCode().value_or(0), 409);
    }
};

QTEST_GUILESS_MAIN(TestOutletOperations)
#include "tst_outletoperations.moc"
