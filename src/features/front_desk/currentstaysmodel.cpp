/*
 * Holds the current stays and turns them into the texts and keys that the row view reads.
 * setStays() replaces everything at once, and data() answers from two parallel lists, the stays
 * and their keys.
 */
#include "features/front_desk/currentstaysmodel.h"

#include "core/format.h"
#include "ui/widgetrowview.h"

void CurrentStaysModel::setStays(QList<Stay> stays)
{
    // The keys are rebuilt within the reset, so no view reads new stays with old keys. They let a
    // view recognise a stay although the reset discards its indexes.
    beginResetModel();
    m_stays = std::move(stays);
    QStringList ids;
    for (const Stay &stay : std::as_const(m_stays))
        ids.append(stay.id);
    m_keys = WidgetRowView::uniqueKeys(ids);
    endResetModel();
}

QString CurrentStaysModel::roomAndGuest(const Stay &stay)
{
    return QStringLiteral("Room ") + stay.roomLabel + QStringLiteral(" · ") + stay.guestName;
}

QString CurrentStaysModel::stayTimes(const Stay &stay)
{
    return QStringLiteral("Reg: ") + stay.registrationNumber + QStringLiteral(" · In: ") + formatDateTime(stay.checkInAt)
           + QStringLiteral(" · Out: ") + formatDateTime(stay.checkOutAt);
}

int CurrentStaysModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : int(m_stays.size());
}

QVariant CurrentStaysModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_stays.size())
        return {};
    const Stay &stay = m_stays.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return roomAndGuest(stay);
    case WidgetRowView::keyRole:
        return m_keys.at(index.row());
    default:
        return {};
    }
}
