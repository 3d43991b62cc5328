#include "ui/daterangepicker.h"

#include "ui/daterangepickerdialog.h"
#include "ui/screenwidth.h"

#include <memory>

QDate firstPickableDate(const QDate &lastDate)
{
    return QDate(lastDate.year() - 3, 1, 1);
}

void CalendarRangePicker::pick(QWidget *context, const QDate &lastDate, const std::optional<DateRange> &initial,
                               std::function<void(std::optional<DateRange>)> onClosed)
{
    auto *dialog = new DateRangePickerDialog(firstPickableDate(lastDate), lastDate, initial,
                                             context ? context->window() : nullptr);
    auto picked = std::make_shared<std::optional<DateRange>>();
    QObject::connect(dialog, &DateRangePickerDialog::rangePicked, dialog,
                     [picked](const DateRange &range) { *picked = range; });
    // The answer is for the opener only: once it has gone, nobody hears it. (A widget's
    // QPointer still holds while its destroyed() is sent, hence the flag.)
    auto openerGone = std::make_shared<bool>(false);
    QObject::connect(
        dialog, &QDialog::finished, dialog,
        [picked, openerGone, onClosed = std::move(onClosed)](int) {
            if (!*openerGone)
                onClosed(*picked);
        },
        Qt::SingleShotConnection);
    if (context) {
        QObject::connect(context, &QObject::destroyed, dialog, [dialog, openerGone] {
            *openerGone = true;
            dialog->reject();
        });
    }

    // Wide windows get a centred dialog of at most 560 x 640; narrow ones fill the window.
    if (context && !isCompactWidth(context))
        dialog->resize(std::min(560, context->window()->width()), std::min(640, context->window()->height()));
    else if (context)
        dialog->resize(context->window()->size());
    dialog->open();
}
