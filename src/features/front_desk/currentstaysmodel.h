#pragma once

#include "core/models/stays.h"

#include <QAbstractListModel>

// The guests checked in now, one row each. Each row's key is the stay's id.
class CurrentStaysModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setStays(QList<Stay> stays);
    const QList<Stay> &stays() const { return m_stays; }
    const Stay &stay(int row) const { return m_stays.at(row); }

    // The row's two lines: "Room 101 · Priya Sharma" and the registration and times.
    static QString roomAndGuest(const Stay &stay);
    static QString stayTimes(const Stay &stay);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Stay> m_stays;
    QStringList m_keys;
};
