/*
 * Gathers the services of the live pages from the application context and adds a provider for the
 * dialog-based confirmer.
 */
#include "ui/livelist/livelistproviders.h"

#include "core/live/livefeedprovider.h"
#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"
#include "ui/daterangepickerprovider.h"
#include "ui/livelist/confirmer.h"

namespace {

inline constexpr Provider<Confirmer> confirmerProvider{
    "confirmer", [](AppContext &) -> std::shared_ptr<Confirmer> { return std::make_shared<DialogConfirmer>(); }};

} // namespace

LiveListServices liveListServices(AppContext &context)
{
    // The values are matched by position, so their order must follow the fields of
    // LiveListServices. These are references, so the objects must outlive the pages.
    return {context.read(liveFeedProvider), context.read(authStateProvider), context.read(clockProvider),
            context.read(timerServiceProvider), context.read(dateRangePickerProvider), context.read(confirmerProvider)};
}
