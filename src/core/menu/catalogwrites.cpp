/*
 * Sends one update request per record and waits for the whole batch. succeeds turns an exception
 * of a write into false, and allSucceed gathers the results. The category saves reach this through
 * saveOrder, while deleteTagAndRenumber first waits for its delete.
 */
#include "core/menu/catalogwrites.h"

#include "core/menu/catalogorder.h"
#include "core/repositories/menurepository.h"

#include <QJsonObject>

#include <vector>

namespace {

template<typename T>
QCoro::Task<bool> succeeds(QCoro::Task<T> write)
{
    try {
        co_await write;
        co_return true;
    } catch (...) {
        co_return false;
    }
}

// The tasks are started by their creation; awaiting them one by one only collects them.
QCoro::Task<bool> allSucceed(std::vector<QCoro::Task<bool>> writes)
{
    bool all = true;
    for (QCoro::Task<bool> &write : writes) {
        // Awaited before the results are combined, so a failed write does not cut short the wait
        // for the rest.
        const bool ok = co_await write;
        all = all && ok;
    }
    co_return all;
}

// The repository is held by reference across the awaits, so it must outlive the task.
template<typename Record>
QCoro::Task<bool> saveOrder(MenuRepository &menu, QStringList ids,
                            QCoro::Task<Record> (MenuRepository::*update)(QString, QJsonObject))
{
    std::vector<QCoro::Task<bool>> writes;
    for (qsizetype j = 0; j < ids.size(); ++j)
        writes.push_back(succeeds((menu.*update)(ids.at(j), QJsonObject{{QStringLiteral("order"), j + 1}})));
    auto all = allSucceed(std::move(writes));
    co_return co_await all;
}

} // namespace

QCoro::Task<bool> saveMainCategoryOrder(MenuRepository &menu, QStringList ids)
{
    auto save = saveOrder(menu, std::move(ids), &MenuRepository::updateMainCategory);
    co_return co_await save;
}

QCoro::Task<bool> saveSubcategoryOrder(MenuRepository &menu, QStringList ids)
{
    auto save = saveOrder(menu, std::move(ids), &MenuRepository::updateSubcategory);
    co_return co_await save;
}

QCoro::Task<> deleteTagAndRenumber(MenuRepository &menu, QString tagId, QList<MenuTag> tags)
{
    auto removal = menu.deleteTag(tagId);
    // A failed delete throws from here, before any tag is renumbered.
    co_await removal;
    std::vector<QCoro::Task<bool>> writes;
    // With orders 0, 1, 2, deleting the first tag sends two updates and deleting the last sends
    // none.
    for (const OrderChange &change : renumberingAfterDelete(tags, tagId))
        writes.push_back(succeeds(menu.updateTag(change.id, QJsonObject{{QStringLiteral("order"), change.order}})));
    auto all = allSucceed(std::move(writes));
    co_await all;
}
