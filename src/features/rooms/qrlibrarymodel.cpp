#include "features/rooms/qrlibrarymodel.h"

#include "core/rooms/roomqrs.h"
#include "ui/widgetrowview.h"

#include <QHash>

void QrLibraryModel::setEntries(QList<QrLibraryEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_keys.clear();
    QHash<QString, int> seen;
    for (const QrLibraryEntry &entry : std::as_const(m_entries)) {
        const int repeat = seen[entry.room.id]++;
        m_keys.append(repeat == 0 ? entry.room.id : entry.room.id + QChar(0) + QString::number(repeat));
    }
    endResetModel();
}

int QrLibraryModel::rowOf(const QString &id) const
{
    return int(m_keys.indexOf(id));
}

int QrLibraryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant QrLibraryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const QrLibraryEntry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.room.label;
    case WidgetRowView::keyRole:
        return m_keys.at(index.row());
    case WidgetRowView::heightKeyRole:
        // What can change the row's height: texts that may wrap, the pills and the link field.
        return QStringList{entry.room.label, entry.room.status, entry.room.batchLabel ? QStringLiteral("batch:") + *entry.room.batchLabel : QString(),
                           roomKey(entry.room), entry.link ? QStringLiteral("link") : QString()}
            .join(QChar(0));
    default:
        return {};
    }
}
