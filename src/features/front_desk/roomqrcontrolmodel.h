#pragma once

#include "features/front_desk/roomqrcontrolcard.h"

#include <QAbstractListModel>

// The rooms the room QR control list shows, one card each. Each row's key is the room's id;
// a repeated id gets a key of its own.
class RoomQrControlModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRooms(QList<RoomQrControlCard::Room> rooms);
    const QList<RoomQrControlCard::Room> &rooms() const { return m_rooms; }
    const RoomQrControlCard::Room &room(int row) const { return m_rooms.at(row); }
    // The row of the room id (its first row); -1 when it is not shown.
    int rowOf(const QString &id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<RoomQrControlCard::Room> m_rooms;
    QStringList m_keys;
};
