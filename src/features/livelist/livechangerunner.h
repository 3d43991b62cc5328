#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

class Confirmer;
struct ConfirmOptions;
class QWidget;

// Runs the live feed's status changes for the cards of one page. A change replaces its
// card at once, so the page, not the card, waits for the answer and reports a failure as
// an error toast: failurePrefix followed by the failure's message.
class LiveChangeRunner : public QObject
{
    Q_OBJECT
public:
    LiveChangeRunner(QString failurePrefix, Confirmer &confirmer, QWidget *page);

protected:
    using Change = std::function<QCoro::Task<>()>;
    void run(const Change &change);
    // Runs the change only when the user confirms the question.
    void confirmThenRun(const ConfirmOptions &question, Change change);

private:
    QString m_failurePrefix;
    Confirmer &m_confirmer;
    QWidget *m_page;
};
