#include "ui/modalresult.h"

#include "ui/adaptivemodal.h"

#include <coroutine>
#include <memory>

namespace {

// Resumes the awaiting coroutine inside the overlay's closed(): a queued resume could be
// lost, since the overlay deletes itself once it has closed.
struct ModalClosed
{
    ModalOverlay *modal;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QObject::connect(modal, &ModalOverlay::closed, modal, [waiting] { waiting.resume(); },
                         Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<bool> awaitModalResult(QWidget *context, QString title, std::function<QWidget *(ModalClose close)> build,
                                   int maxWidth)
{
    auto saved = std::make_shared<bool>(false);
    ModalOverlay *modal = showAdaptiveModal<bool>(
        context, title,
        [build = std::move(build)](std::function<void(std::optional<bool>)> close) {
            return build([close = std::move(close)](bool value) { close(value); });
        },
        [saved](std::optional<bool> result) { *saved = result.value_or(false); }, maxWidth);
    co_await ModalClosed{modal};
    co_return *saved;
}
