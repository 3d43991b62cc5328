/*
 * Captures debug output by replacing the process-wide Qt message handler during an object's
 * lifetime. The handler is a plain function pointer and cannot capture, so the lines live in
 * static lists that each new object clears; use one object at a time.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the debug lines printed while it lives, with the category each came under.
class DebugLines
{
public:
    DebugLines()
    {
        s_lines.clear();
        s_categories.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // Other message types are dropped, not passed to the previous handler.
            if (type != QtDebugMsg)
                return;
            s_lines.append(message);
            s_categories.append(QString::fromLatin1(context.category ? context.category : ""));
        });
    }
    ~DebugLines() { qInstallMessageHandler(m_previous); }
    DebugLines(const DebugLines &) = delete;
    DebugLines &operator=(const DebugLines &) = delete;

    QStringList lines() const { return s_lines; }
    QStringList categories() const { return s_categories; }

private:
    static inline QStringList s_lines;
    static inline QStringList s_categories;
    QtMessageHandler m_previous;
};
