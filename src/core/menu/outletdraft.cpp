/*
 * Fills the outlet form's draft from a stored outlet and writes the draft as the JSON body of a
 * save. Optional texts become empty strings on the way in and are sent as such, so clearing a
 * field reaches the backend as an empty text. The remaining functions serve single fields of the
 * form.
 */
#include "core/menu/outletdraft.h"

#include <QJsonArray>

OutletDraft OutletDraft::of(const Outlet &outlet)
{
    OutletDraft draft;
    draft.name = outlet.name;
    draft.type = outlet.type;
    draft.description = outlet.description.value_or(QString());
    draft.logo = outlet.logo.value_or(QString());
    draft.coverImage = outlet.coverImage.value_or(QString());
    draft.coverVideo = outlet.coverVideo.value_or(QString());
    draft.address = outlet.address.value_or(QString());
    draft.locationLink = outlet.locationLink.value_or(QString());
    draft.phone = outlet.phone.value_or(QString());
    draft.instaUrl = outlet.Instaurl.value_or(QString());
    draft.active = outlet.active;
    draft.closedMessage = outlet.closedMessage.value_or(QString());
    draft.availability = outlet.availability;
    // The draft starts with its defaults, so skipping the assignment keeps the classic colours,
    // and likewise veg below.
    if (outlet.menuAppearance)
        draft.appearance = *outlet.menuAppearance;
    if (!outlet.foodTypes.isEmpty())
        draft.foodTypes = outlet.foodTypes;
    draft.popup = outlet.menuOpenPopup;
    return draft;
}

QJsonObject OutletDraft::toJson() const
{
    // active goes out as the draft holds it. "Instaurl" is spelled with a capital, unlike the
    // other keys, and JSON keys are case-sensitive.
    return {
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("type"), type},
        {QStringLiteral("description"), description.trimmed()},
        {QStringLiteral("logo"), logo.trimmed()},
        {QStringLiteral("coverImage"), coverImage.trimmed()},
        {QStringLiteral("coverVideo"), coverVideo.trimmed()},
        {QStringLiteral("address"), address.trimmed()},
        {QStringLiteral("locationLink"), locationLink.trimmed()},
        {QStringLiteral("phone"), phone.trimmed()},
        {QStringLiteral("Instaurl"), instaUrl.trimmed()},
        {QStringLiteral("active"), active},
        {QStringLiteral("closedMessage"), closedMessage.trimmed()},
        {QStringLiteral("availability"), availability.toJson()},
        {QStringLiteral("menuAppearance"), appearance.toJson()},
        {QStringLiteral("foodTypes"), QJsonArray::fromStringList(foodTypes)},
        {QStringLiteral("menuOpenPopup"), popup.toJson()},
    };
}

QStringList toggledFoodType(QStringList foodTypes, const QString &key)
{
    // removeAll returns how many entries it removed, so the key is added only when there were
    // none. Toggling jain in veg, jain gives veg; toggling it again restores it at the end.
    if (!foodTypes.removeAll(key))
        foodTypes.append(key);
    return foodTypes;
}

QString closedMessageCaption(const QString &message)
{
    // Blanks alone count as no message here, but the counter measures the text untrimmed: " Hi "
    // shows 4/200, while toJson sends "Hi".
    if (message.trimmed().isEmpty()) {
        return QStringLiteral("Shown whenever the outlet is closed — by the switch or by the hours above. "
                              "Leave blank to show a plain “Currently closed”.");
    }
    return QString::number(message.size()) + u'/' + QString::number(closedMessageLimit);
}
