#include "features/front_desk/roomqrcontrolmodel.h"

#include "ui/widgetrowview.h"


void RoomQrControlModel::setRooms(QList<RoomQrControlCard::Room> rooms)
{
    beginResetModel();
    m_rooms = std::move(rooms);
    QStringList ids;
    for (const RoomQrControlCard::Room &room : std::as_const(m_rooms))
        ids.append(room.qr.id);
    m_keys = WidgetRowView::uniqueKeys(ids);
    endResetModel();
}

int RoomQrControlModel::rowOf(const QString &id) const
{
    return int(m_keys.indexOf(id));
}

int RoomQrControlModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rooms.size());
}

QVariant RoomQrControlModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rooms.size())
        return {};
    const RoomQrControlCard::Room &room = m_rooms.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return room.qr.label + QStringLiteral(", ") + RoomQrControlCard::statusText(room);
    case WidgetRowView::keyRole:
        return m_keys.at(index.row());
    case WidgetRowView::heightKeyRole:
        // What can change the card's height: the code line wraps by the code's length (in a
        // monospace font) and whether the link buttons show; the other lines never wrap.
        return QString::number(RoomQrControlCard::shownCode(room.qr.accessCode).size())
               + (room.guestLink ? QStringLiteral(" link") : QString());
    default:
        return {};
    }
}
