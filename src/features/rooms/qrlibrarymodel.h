#pragma once

#include "core/models/roomqr.h"

#include <QAbstractListModel>
#include <QHash>

#include <optional>

// One room QR of the library list and its guest link (none while the hotel is not loaded).
struct QrLibraryEntry
{
    RoomQr room;
    std::optional<QString> link;
};

// The library's shown rows. Each row's key is the room's id; a repeated id gets a key of its
// own, so every row keeps its place.
class QrLibraryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<QrLibraryEntry> entries);
    const QList<QrLibraryEntry> &entries() const { return m_entries; }
    const QrLibraryEntry &entry(int row) const { return m_entries.at(row); }
    // The row of the room id (its first row); -1 when it is not shown.
    int rowOf(const QString &id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<QrLibraryEntry> m_entries;
    QStringList m_keys;
    mutable QHash<QString, QString> m_heightKeys; // by the row's texts
};
