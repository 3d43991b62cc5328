#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class AppButton;
class Confirmer;
struct ConfirmOptions;
class QWidget;

// Runs the live feed's status changes for the cards of one page. A change replaces its
// card at once, so the card does not wait for the answer. A failure is reported as an error
// toast, failurePrefix followed by the failure's message, for as long as changeOwner (what
// carries the changes out, the live feed) lives: also when the user has left the page
// before the answer came. The runner also remembers which choice of which item is still
// running, so that a card built meanwhile shows that choice busy.
class LiveChangeRunner : public QObject
{
    Q_OBJECT
public:
    LiveChangeRunner(QString failurePrefix, QObject &changeOwner, Confirmer &confirmer, QWidget *page);

    // From the press of a choice (a status, or acknowledging) until its change has ended,
    // a confirmation included.
    bool isRunning(const QString &itemId, const QString &choice) const;
    // Keeps the button's spinner, and its deafness to presses, in step with isRunning.
    void showBusy(AppButton *button, const QString &itemId, const QString &choice);

Q_SIGNALS:
    void runningChanged(const QString &itemId);

protected:
    using Change = std::function<QCoro::Task<>()>;
    void run(const QString &itemId, const QString &choice, const Change &change);
    // Runs the change only when the user confirms the question.
    void confirmThenRun(const QString &itemId, const QString &choice, const ConfirmOptions &question, Change change);

private:
    using RunKey = std::pair<QString, QString>;
    void begin(const RunKey &key);
    void end(const RunKey &key);
    // Runs a change already counted by begin.
    void runBegun(const RunKey &key, const Change &change);

    QString m_failurePrefix;
    QObject &m_changeOwner;
    Confirmer &m_confirmer;
    QWidget *m_page;
    QHash<RunKey, int> m_running;
};
