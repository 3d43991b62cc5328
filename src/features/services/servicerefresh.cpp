#include "features/services/servicerefresh.h"

#include "core/attach.h"
#include "core/services/conciergequeries.h"
#include "ui/toast.h"

void runAndRefreshServices(AppContext &context, QCoro::Task<> action, const QString &failureText,
                           std::function<void()> onSuccess)
{
    // Tied to the cache, which lives as long as the context: the card may be gone by the end.
    attach(
        &context.read(queryCacheProvider), std::move(action),
        [&context, onSuccess = std::move(onSuccess)] {
            if (onSuccess)
                onSuccess();
            serviceTypesProvider.discard(context);
        },
        [&context, failureText](const ApiException &) {
            showErrorToast(failureText);
            serviceTypesProvider.discard(context);
        });
}

QCoro::Task<> updateService(ConciergeRepository &concierge, QString id, QJsonObject body)
{
    auto call = concierge.updateServiceType(std::move(id), std::move(body));
    co_await call;
}
