/*
 * Saves a category in two requests, the record itself and then its add-on links, which need the
 * record's id. Whether id holds a value decides between create and update, and categoryBody shapes
 * the JSON to match. createdId and updated bring the differing record types of the two kinds down
 * to one task type, so that a conditional expression can choose between them.
 */
#include "core/menu/categorysave.h"

QJsonObject categoryBody(CategoryKind kind, const CategoryDraft &draft, bool creating)
{
    QJsonObject body{{QStringLiteral("name"), draft.name}};
    if (kind == CategoryKind::main)
        body.insert(QStringLiteral("order"), draft.order);
    else
        body.insert(QStringLiteral("mainCategory"), draft.mainCategoryId);
    body.insert(QStringLiteral("availability"), draft.availability.toJson());
    if (creating) {
        if (kind == CategoryKind::sub)
            body.insert(QStringLiteral("order"), draft.order);
        if (draft.image)
            body.insert(QStringLiteral("image"), *draft.image);
    } else {
        body.insert(QStringLiteral("image"), draft.image ? QJsonValue(*draft.image) : QJsonValue(QJsonValue::Null));
    }
    return body;
}

namespace {

template<typename Record>
QCoro::Task<QString> createdId(QCoro::Task<Record> create)
{
    const Record record = co_await create;
    co_return record.id;
}

template<typename Record>
QCoro::Task<> updated(QCoro::Task<Record> update)
{
    co_await update;
}

} // namespace

// The id pointer must not be null. The repository is held by reference and has to outlive the
// task.
QCoro::Task<> saveCategory(MenuRepository &menu, CategoryKind kind, std::shared_ptr<std::optional<QString>> id,
                           OutletKey outlet, CategoryDraft draft)
{
    const bool creating = !id->has_value();
    const QJsonObject body = categoryBody(kind, draft, creating);
    if (creating) {
        // Only the chosen branch is evaluated, so a single create is sent.
        auto create = kind == CategoryKind::main ? createdId(menu.createMainCategory(body, outlet))
                                                 : createdId(menu.createSubcategory(body, outlet));
        const QString newId = co_await create;
        *id = newId;
    } else {
        auto update = kind == CategoryKind::main ? updated(menu.updateMainCategory(**id, body))
                                                 : updated(menu.updateSubcategory(**id, body));
        co_await update;
    }
    // Here id holds a value on both paths. A failed create or update throws before this point and
    // leaves the links untouched.
    auto link = kind == CategoryKind::main ? menu.setMainCategoryAddOns(**id, draft.addOnIds)
                                           : menu.setSubcategoryAddOns(**id, draft.addOnIds);
    co_await link;
}
