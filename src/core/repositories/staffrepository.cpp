/*
 * Manages roles and staff members through the backend, using the same pattern for both: the base
 * path lists and creates, and the base path plus an id updates and deletes. Answers are parsed
 * into Role or StaffMember, except for deletions and password resets, whose answers are dropped.
 * The client is held by reference and must outlive the repository.
 */
#include "core/repositories/staffrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"
#include "core/models/recordlist.h"

#include <QJsonArray>

namespace {

const QString rolesPath = QStringLiteral("/roles");
const QString staffPath = QStringLiteral("/staff");

// Base /roles and id r1 give /roles/r1.
QString recordPath(const QString &base, const QString &id)
{
    return base + u'/' + pathSegment(id);
}

} // namespace

StaffRepository::StaffRepository(ApiClient &client)
    : m_client(client)
{
}

QCoro::Task<QList<Role>> StaffRepository::listRoles()
{
    auto call = m_client.get(rolesPath);
    const QJsonValue body = co_await call;
    // The list is parsed directly, whatever its length, with no worker thread involved.
    co_return readRecords<Role>(asJsonMapList(body));
}

QCoro::Task<Role> StaffRepository::createRole(QString name, QStringList notifyScopes, QStringList permissions)
{
    // Empty lists are still sent, as empty arrays, so the keys are present in the body either way.
    const QJsonObject body{{QStringLiteral("name"), name.trimmed()},
                           {QStringLiteral("permissions"), QJsonArray::fromStringList(permissions)},
                           {QStringLiteral("notifyScopes"), QJsonArray::fromStringList(notifyScopes)}};
    auto call = m_client.post(rolesPath, body);
    const QJsonValue answer = co_await call;
    co_return Role::fromJson(asJsonMap(answer));
}

QCoro::Task<Role> StaffRepository::updateRole(QString id, QJsonObject body)
{
    // The body goes out as given, so trimming a new name, which createRole does itself, is up to
    // the caller.
    auto call = m_client.put(recordPath(rolesPath, id), std::move(body));
    const QJsonValue answer = co_await call;
    co_return Role::fromJson(asJsonMap(answer));
}

QCoro::Task<> StaffRepository::deleteRole(QString id)
{
    auto call = m_client.del(recordPath(rolesPath, id));
    co_await call;
}

QCoro::Task<QList<StaffMember>> StaffRepository::listStaff()
{
    auto call = m_client.get(staffPath);
    const QJsonValue body = co_await call;
    co_return readRecords<StaffMember>(asJsonMapList(body));
}

QCoro::Task<StaffMember> StaffRepository::createStaff(QString email, QString name, QString password, QString roleId)
{
    // Name and email are trimmed, but the password is not: spaces at its ends are part of it, and
    // cutting them would store another password than the one typed.
    const QJsonObject body{{QStringLiteral("name"), name.trimmed()},
                           {QStringLiteral("email"), email.trimmed()},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("roleId"), roleId}};
    auto call = m_client.post(staffPath, body);
    const QJsonValue answer = co_await call;
    co_return StaffMember::fromJson(asJsonMap(answer));
}

QCoro::Task<StaffMember> StaffRepository::updateStaff(QString id, QJsonObject body)
{
    auto call = m_client.put(recordPath(staffPath, id), std::move(body));
    const QJsonValue answer = co_await call;
    co_return StaffMember::fromJson(asJsonMap(answer));
}

QCoro::Task<> StaffRepository::deleteStaff(QString id)
{
    auto call = m_client.del(recordPath(staffPath, id));
    co_await call;
}

QCoro::Task<> StaffRepository::resetStaffPassword(QString id, QString password)
{
    // The password travels in the JSON body, not in the path or query, and is left untrimmed as in
    // createStaff.
    auto call = m_client.post(recordPath(staffPath, id) + QStringLiteral("/password"),
                              QJsonObject{{QStringLiteral("password"), password}});
    // The answer is dropped, but the await is needed for a failed reset to reach the caller.
    co_await call;
}
