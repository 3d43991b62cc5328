#pragma once

#include "ui/confirmdialog.h"

#include <QCoroTask>

// The confirmation dialog as a task: true only when the user confirmed. It runs inside an
// action, so the action's button stays busy while the question is open.
QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmOptions options);
