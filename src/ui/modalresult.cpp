/*
 * Narrows an adaptive modal's optional result to a plain bool: the form's close call is wrapped to
 * deliver its value, and a modal that ends without one gives false.
 */
#include "ui/modalresult.h"

#include "ui/adaptivemodal.h"

QCoro::Task<bool> awaitModalResult(QWidget *context, QString title, std::function<QWidget *(ModalClose close)> build,
                                   int maxWidth)
{
    auto asked = askAdaptiveModal<bool>(
        context, std::move(title),
        [build = std::move(build)](std::function<void(std::optional<bool>)> close) {
            return build([close = std::move(close)](bool saved) { close(saved); });
        },
        maxWidth);
    const std::optional<bool> saved = co_await asked;
    co_return saved.value_or(false);
}
