/*
 * Passes the question and its callback on to showConfirmDialog.
 */
#include "ui/livelist/confirmer.h"

void DialogConfirmer::ask(QWidget *context, const ConfirmOptions &question, std::function<void(bool)> onAnswered)
{
    showConfirmDialog(context, question, std::move(onAnswered));
}
