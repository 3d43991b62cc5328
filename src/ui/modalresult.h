#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

// Ends a form's modal: true after a save, false to close it without one.
using ModalClose = std::function<void(bool saved)>;

// Shows the form that build makes in an adaptive modal and ends with true when the form
// closed it after a save; "Cancel", "Close", Escape, a click outside or the page going end
// it with false.
QCoro::Task<bool> awaitModalResult(QWidget *context, QString title, std::function<QWidget *(ModalClose close)> build,
                                   int maxWidth = 480);
