#include "features/rooms/qrlibrarymodel.h"

#include "core/rooms/roomqrs.h"
#include "features/rooms/roomqrpill.h"
#include "ui/theme.h"
#include "ui/widgetrowview.h"

#include <QFontMetrics>
#include <QHash>

namespace {

// What can change a row's height: how wide its texts are (they wrap in a narrow row) and
// whether it has a link field. Rows alike in these are measured once, whatever their texts.
QString heightKey(const QrLibraryEntry &entry)
{
    const QFontMetrics label(appFont(16, 600));
    const QFontMetrics subLine(appFont(14));
    const QFontMetrics pill(RoomQrPill::pillFont());
    const auto width = [](const QFontMetrics &metrics, const QString &text) {
        return QString::number(metrics.horizontalAdvance(text));
    };
    // The creation time is about as wide in every row; the room key is what varies.
    return QStringList{width(label, entry.room.label), width(pill, entry.room.status.toUpper()),
                       entry.room.batchLabel ? width(pill, entry.room.batchLabel->toUpper()) : QString(),
                       width(subLine, roomKey(entry.room)), entry.link ? QStringLiteral("link") : QString()}
        .join(u' ');
}

} // namespace

void QrLibraryModel::setEntries(QList<QrLibraryEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    QStringList ids;
    for (const QrLibraryEntry &entry : std::as_const(m_entries))
        ids.append(entry.room.id);
    m_keys = WidgetRowView::uniqueKeys(ids);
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
    case WidgetRowView::heightKeyRole: {
        // Measuring texts costs more than joining them: each set of texts is measured once.
        const QString texts = QStringList{entry.room.label, entry.room.status, entry.room.batchLabel.value_or(QString()),
                                          entry.room.batchLabel ? QStringLiteral("b") : QString(), roomKey(entry.room),
                                          entry.link ? QStringLiteral("l") : QString()}
                                  .join(QChar(0));
        auto known = m_heightKeys.constFind(texts);
        if (known == m_heightKeys.cend())
            known = m_heightKeys.insert(texts, heightKey(entry));
        return *known;
    }
    default:
        return {};
    }
}
