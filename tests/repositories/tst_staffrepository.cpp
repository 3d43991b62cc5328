/*
 * Runs the calls of StaffRepository against a scripted server and checks both what comes back and
 * what went out. A test routes a reply for a method and path, hands the started call to a probe,
 * lets the event loop turn until the probe is done, and then reads its value, its error or the
 * request the server recorded. Routes are set before the calls start. Captured messages and new
 * errorLog() entries serve to check that a password does not show up in them.
 */
#include "core/errorlog.h"
#include "core/repositories/staffrepository.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// Every message printed while it lives, whatever its kind.
class AllMessages
{
public:
    AllMessages()
    {
        // The list is static and outlives the object, so lines from an earlier capture have to go
        // first.
        s_lines.clear();
        // Qt takes a plain function pointer here, so the lambda cannot capture anything, and that
        // is why s_lines is static. Messages are collected and not passed on to the previous
        // handler.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            s_lines.append(message);
        });
    }
    ~AllMessages() { qInstallMessageHandler(m_previous); }
    // A copy would put the previous handler back when it dies and so end the capture while the
    // first object still lives.
    AllMessages(const AllMessages &) = delete;
    AllMessages &operator=(const AllMessages &) = delete;

    // The line break between messages keeps the end of one and the start of the next from forming
    // a text that neither held.
    QString joined() const { return s_lines.join(u'\n'); }

private:
    // Shared by all instances: a second one created while the first lives would empty the first
    // one's lines.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// The call's end without its record.
template <typename T>
QCoro::Task<> ended(QCoro::Task<T> call)
{
    // The task is a by-value parameter, so it lives in this coroutine's frame until it has ended.
    // Its result is dropped, while an exception passes through to whoever awaits this task.
    co_await call;
}

// QTRY_VERIFY keeps processing events while it waits, which the calls need to make progress. It
// gives up after Qt Test's default of five seconds.
template <typename Probe>
void waitFor(const Probe &probe)
{
    QTRY_VERIFY(probe.isDone());
}

} // namespace

class TestStaffRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsThatAreNoListsAreEmpty_data()
    {
        // Bodies that are valid JSON but no array. The reply is still a 200, so the call has to
        // succeed with an empty list, not fail.
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("text") << QJsonValue(QStringLiteral("roles"));
    }
    void listsThatAreNoListsAreEmpty()
    {
        QFETCH(QJsonValue, body);
        ApiTestRig rig;
        StaffRepository staff(*rig.client);
        rig.server.route("GET", "/api/roles", ScriptedReply::json(200, body));
        rig.server.route("GET", "/api/staff", ScriptedReply::json(200, body));
        TaskProbe roles(staff.listRoles());
        TaskProbe members(staff.listStaff());
        waitFor(roles);
        waitFor(members);
        QVERIFY(!roles.failed() && roles.value().isEmpty());
        QVERIFY(!members.failed() && members.value().isEmpty());
    }

    void readsRolesAndStaffInTheServersOrderSkippingNonObjects()
    {
        ApiTestRig rig;
        StaffRepository staff(*rig.client);
        // The 7 between the two objects is dropped without leaving a gap: r2 ends up at index 0
        // and r1 at index 1, in the order sent and not sorted by id.
        rig.server.route("GET", "/api/roles",
                         ScriptedReply::json(200, QJsonArray{QJsonObject{{"_id", "r2"}, {"name", "Night"}}, 7,
                                                             QJsonObject{{"_id", "r1"}, {"name", "Kitchen"}}}));
        rig.server.route("GET", "/api/staff",
                         ScriptedReply::json(200, QJsonArray{QJsonObject{{"_id", "s1"},
                                                                         {"role", QJsonObject{{"_id", "r1"}, {"name", "Kitchen"}}}},
                                                             QJsonObject{{"_id", "s2"}}}));
        TaskProbe roles(staff.listRoles());
        TaskProbe members(staff.listStaff());
        waitFor(roles);
        waitFor(members);
        QCOMPARE(roles.value().size(), 2);
        QCOMPARE(roles.value().at(0).id, QStringLiteral("r2"));
        QCOMPARE(roles.value().at(1).name, QStringLiteral("Kitchen"));
        QCOMPARE(members.value().at(0).roleId, std::optional<QString>("r1"));
        // Member s2 has no role object, which has to read as no role id at all, not as an empty
        // one.
        QCOMPARE(members.value().at(1).roleId, std::optional<QString>());
    }

    void createRoleSendsTheTrimmedNameAndTheListsInTheirOrder()
    {
        ApiTestRig rig;
        StaffRepository staff(*rig.client);
        rig.server.route("POST", "/api/roles", ScriptedReply::json(201, QJsonObject{{"_id", "r9"}}));
        // The notify scopes come before the permissions in the argument list. Both are string
        // lists, so swapping them would still compile; the body check below would catch it.
        TaskProbe created(staff.createRole("  Night Manager ", {"orders", "frontdesk"}, {"orders.manage", "requests.frontdesk"}));
        waitFor(created);
        QCOMPARE(created.value().id, QStringLiteral("r9"));
        const QJsonObject body = rig.server.requestsTo("POST", "/api/roles").first().jsonBody().toObject();
        // The whole object is compared, so an extra or missing key fails too. Key order does not
        // matter in a QJsonObject, but the order inside the arrays does.
        QCOMPARE(body, (QJsonObject{{"name", "Night Manager"},
                                    {"permissions", QJsonArray{"orders.manage", "requests.frontdesk"}},
                                    {"notifyScopes", QJsonArray{"orders", "frontdesk"}}}));
    }

    void createStaffTrimsNameAndEmailButNotThePassword()
    {
        ApiTestRig rig;
        StaffRepository staff(*rig.client);
        rig.server.route("POST", "/api/staff", ScriptedReply::json(201, QJsonObject{{"_id", "s9"}}));
        // The arguments are email, name, password and role id. The blanks around the password
        // belong to it and have to arrive as typed.
        TaskProbe created(staff.createStaff(" ravi@seaview.example ", " Ravi Kumar ", " secret pass 12 ", "r1"));
        waitFor(created);
        const QJsonObject body = rig.server.requestsTo("POST", "/api/staff").first().jsonBody().toObject();
        QCOMPARE(body, (QJsonObject{{"name", "Ravi Kumar"},
                                    {"email", "ravi@seaview.example"},
                                    {"password", " secret pass 12 "},
                                    {"roleId", "r1"}}));
    }

    // Each call's method, path and body; the record's id goes into the path.
    void callsReachTheirPaths_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("update a role") << "updateRole" << QByteArray("PUT") << "/api/roles/r1"
                                       << QJsonValue(QJsonObject{{"name", "Bar"}});
        QTest::newRow("delete a role") << "deleteRole" << QByteArray("DELETE") << "/api/roles/r1" << QJsonValue();
        // An explicit null has to be sent as such; a body without the key would not compare equal.
        QTest::newRow("update a member") << "updateStaff" << QByteArray("PUT") << "/api/staff/s1"
                                         << QJsonValue(QJsonObject{{"roleId", QJsonValue::Null}});
        QTest::newRow("remove a member") << "deleteStaff" << QByteArray("DELETE") << "/api/staff/s1" << QJsonValue();
        // The blank at the end of the password has to survive here as well.
        QTest::newRow("reset a password") << "resetStaffPassword" << QByteArray("POST") << "/api/staff/s1/password"
                                          << QJsonValue(QJsonObject{{"password", "abcdefgh12 "}});
    }
    void callsReachTheirPaths()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        ApiTestRig rig;
        StaffRepository staff(*rig.client);
        rig.server.route(method, path, ScriptedReply::json(200, QJsonObject()));
        // Splitting "/api/staff/s1/password" at the slashes gives "", "api", "staff", "s1" and
        // "password", so section 3 is the id.
        const QString id = path.section(u'/', 3, 3);
        const QJsonObject object = body.toObject();
        // All branches of the conditional need one type, so ended() turns the updates, which give
        // back a record, into tasks without a result. A name that matches none of the four
        // comparisons falls through to the password reset.
        VoidTaskProbe probe(call == "updateRole"           ? ended(staff.updateRole(id, object))
                            : call == "deleteRole"         ? staff.deleteRole(id)
                            : call == "updateStaff"        ? ended(staff.updateStaff(id, object))
                            : call == "deleteStaff"        ? staff.deleteStaff(id)
                                                           : staff.resetStaffPassword(id, object.value("password").toString()));
        waitFor(probe);
        QVERIFY(!probe.failed());
        const QList<RecordedRequest> requests = rig.server.requestsTo(method, path);
        QCOMPARE(requests.size(), 1);
        // A null in the body column stands for a request without any body, which differs from one
        // that carries the JSON text "null".
        if (body.isNull())
            QVERIFY(requests.first().body.isEmpty());
        else
            QCOMPARE(requests.first().jsonBody(), body);
        QVERIFY(requests.first().query.isEmpty());
    }

    void anIdIsOnePathSegment()
    {
        // Unencoded, the "?" would end the path; the server reads the path decoded.
        ApiTestRig rig;
        StaffRepository staff(*rig.client);
        rig.server.route("POST", "/api/staff/s/1?x/password", ScriptedReply::json(200, QJsonObject()));
        VoidTaskProbe probe(staff.resetStaffPassword("s/1?x", "abcdefgh12"));
        waitFor(probe);
        QVERIFY(!probe.failed());
        QCOMPARE(rig.server.requests().size(), 1);
        // Had the "?" gone out as it is, "x/password" would have arrived as the query.
        QVERIFY(rig.server.requests().first().query.isEmpty());
    }

    void aRefusedPasswordNeverReachesALogOrTheMessage()
    {
        const QString password = QStringLiteral("Tr0ub4dor&3horse");
        ApiTestRig rig;
        StaffRepository staff(*rig.client);
        rig.server.route("POST", "/api/staff", ScriptedReply::json(400, QJsonObject{{"message", "Email taken."}}));
        rig.server.route("POST", "/api/staff/s1/password", ScriptedReply::json(500, QJsonObject()));
        // Entries logged before this point are not this test's concern; the loop at the end starts
        // from here.
        const qsizetype logged = errorLog().size();
        // The capture has to begin before the calls start, or their first messages would be
        // missed.
        AllMessages messages;

        TaskProbe created(staff.createStaff("a@b.example", "A", password, "r1"));
        VoidTaskProbe reset(staff.resetStaffPassword("s1", password));
        waitFor(created);
        // This wait allows ten seconds, twice what waitFor() grants.
        QTRY_VERIFY_WITH_TIMEOUT(reset.isDone(), 10000);

        QVERIFY(created.failed() && reset.failed());
        // The refusal's message has to be the text from the reply's "message" field, and what() is
        // searched as well because it may be printed in its place.
        const ApiException refusal = toApiException(created.exception());
        QCOMPARE(refusal.message(), QStringLiteral("Email taken."));
        QVERIFY(!QString::fromUtf8(refusal.what()).contains(password));
        QVERIFY(!reset.error().message().contains(password));
        QVERIFY(!messages.joined().contains(password));
        for (qsizetype i = logged; i < errorLog().size(); ++i)
            QVERIFY(!errorLog().at(i).error.contains(password));
    }
};

// Starts the tests with a QCoreApplication, which gives the event loop the probes need without a
// window system.
QTEST_GUILESS_MAIN(TestStaffRepository)
#include "tst_staffrepository.moc"
