#pragma once

#include "support/livefeedfixture.h"
#include "ui/daterangepicker.h"
#include "ui/livelist/confirmer.h"
#include "ui/livelist/livelistservices.h"
#include "ui/toast.h"

#include <QWidget>

// Answers confirmations as the test says and remembers what was asked.
class ScriptedConfirmer final : public Confirmer
{
public:
    void ask(QWidget *, const ConfirmOptions &question, std::function<void(bool)> onAnswered) override
    {
        asked.append(question);
        pending = std::move(onAnswered);
    }
    void answer(bool confirmed)
    {
        auto onAnswered = std::move(pending);
        pending = nullptr;
        onAnswered(confirmed);
    }

    QList<ConfirmOptions> asked;
    std::function<void(bool)> pending;
};

// Gives the range the test set, or a dismissal when none.
class ScriptedRangePicker final : public DateRangePicker
{
public:
    void pick(QWidget *, const QDate &, const std::optional<DateRange> &,
              std::function<void(std::optional<DateRange>)> onClosed) override
    {
        onClosed(next);
    }
    std::optional<DateRange> next;
};

// A live page's world: the live feed over fakes, scripted dialogs and a toast host whose
// toasts the test reads. The fake clock stands at 5 March 2026, 14:07 local time.
struct LivePageRig
{
    LiveFeedFixture feed;
    ScriptedConfirmer confirmer;
    ScriptedRangePicker picker;
    QWidget window;
    ToastHost toasts{&window, feed.timers};
    LiveListServices services{*feed.feed, feed.auth, feed.clock, feed.timers, picker, confirmer};

    LivePageRig() { ToastHost::setAppHost(&toasts); }
    ~LivePageRig() { ToastHost::setAppHost(nullptr); }

    QDateTime at(int daysAgo, QTime time = QTime(10, 0)) const
    {
        return QDateTime(feed.clock.now().date().addDays(-daysAgo), time);
    }
    std::optional<QString> toastTitle() const
    {
        const auto current = toasts.current();
        return current ? std::optional<QString>(current->title) : std::nullopt;
    }
};

inline Profile staffWith(QStringList permissions)
{
    Profile profile;
    profile.name = QStringLiteral("Asha");
    profile.permissions = std::move(permissions);
    return profile;
}
