#pragma once

#include "features/rooms/roomqrcard.h"
#include "platform/printing.h"
#include "ui/savefile.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStringList>

// Fakes and helpers around the room QR card actions, shared by their tests and benchmark.

// Answers the save dialog with a file of the suggested name in a folder, or with a cancel.
class FolderSaveDialog final : public SaveFileDialog
{
public:
    explicit FolderSaveDialog(QString folder) : m_folder(std::move(folder)) {}

    bool cancels = false;
    QStringList suggestedNames;

    void open(const QString &, const QString &suggestedName,
              std::function<void(std::optional<QString>)> onClosed) override
    {
        suggestedNames.append(suggestedName);
        onClosed(cancels ? std::nullopt : std::optional<QString>(QDir(m_folder).filePath(suggestedName)));
    }

private:
    QString m_folder;
};

// Takes the document as the system print dialog would, without a dialog.
class RecordingPrintService final : public PrintService
{
public:
    QStringList jobNames;
    PagePainter paint;

    QCoro::Task<bool> print(QString jobName, PagePainter pages) override
    {
        jobNames.append(jobName);
        paint = std::move(pages);
        co_return true;
    }
};

// The pages painted into an A4 portrait PDF, as printing to a PDF file does.
inline QByteArray pdfOf(const PagePainter &paint)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        paint(writer);
    }
    return pdf;
}

// Room QRs "Room 101", "Room 102", … with their guest links.
inline QList<LinkedRoomQr> linkedRoomQrs(int count)
{
    QList<LinkedRoomQr> rooms;
    for (int i = 0; i < count; ++i) {
        RoomQr room;
        room.id = QStringLiteral("qr-%1").arg(i + 1);
        room.label = QStringLiteral("Room %1").arg(101 + i);
        room.locationIdentifier = QString::number(101 + i);
        room.accessCode = QStringLiteral("R%1-7FQ2ZK").arg(101 + i);
        rooms.append({room, QStringLiteral("https://guest.example.com/menu/grand-palace?mode=guest&room=") + room.accessCode});
    }
    return rooms;
}
