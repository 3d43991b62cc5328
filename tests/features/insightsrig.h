/*
 * Gives tests of the analytics screens an app context whose API client, clock, timers and range
 * picker are all under the test's control. The constructor first puts the fakes in place of the
 * providers and then registers a reply for each default route. A test can set other replies
 * through answer(), drive the code under test and read back the request counts with gets(). The
 * picker closes within the call to pick(), so there is no dialog to wait for.
 */
#pragma once

#include "core/insights/insightsqueries.h"
#include "core/platformproviders.h"
#include "support/apitestrig.h"
#include "ui/daterangepickerprovider.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Answers with the range the test set, or a dismissal when none, and keeps what it was asked.
class RecordingRangePicker final : public DateRangePicker
{
public:
    // What was asked is stored before onClosed runs, so code reached from the callback already
    // sees it. next is not cleared, so later picks give the same range until the test changes it.
    void pick(QWidget *, const QDate &lastDate, const std::optional<DateRange> &initial,
              std::function<void(std::optional<DateRange>)> onClosed) override
    {
        askedLastDate = lastDate;
        askedInitial = initial;
        ++opened;
        onClosed(next);
    }

    std::optional<DateRange> next;
    QDate askedLastDate;
    std::optional<DateRange> askedInitial;
    int opened = 0;
};

// The insights page's world: an app context over a scripted backend that answers every
// analytics route with a small week of activity, a fake clock at 12 March 2026 and a
// scripted range picker.
struct InsightsRig
{
    InsightsRig()
    {
        // The time matters to the sample data: the latest activity, at 10:20 on the same day, lies
        // 5 hours and 10 minutes back.
        rig.clock.setNow(QDateTime(QDate(2026, 3, 12), QTime(15, 30)));
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(timerServiceProvider, rig.timers);
        context.overrideWith(dateRangePickerProvider, picker);
        answer("overview", overview());
        answer("trends", days());
        // "top" starts with the item list, a plain array. A test about services has to answer this
        // route with topServices(), which is an object.
        answer("top", topItems());
        answer("by-room", rooms());
        rig.server.route("GET", "/api/analytics/room/101", ScriptedReply::json(200, roomHistory()));
    }

    // route is the part after /api/analytics/. A status other than 200 makes the route fail.
    void answer(const QString &route, const QJsonValue &body, int status = 200)
    {
        rig.server.route("GET", QStringLiteral("/api/analytics/") + route, ScriptedReply::json(status, body));
    }

    static QJsonObject overview()
    {
        return {{"foodOrders", 84}, {"foodRevenue", 32390}, {"serviceRequests", 44}, {"avgAckMins", 4.2},
                {"avgCompleteMins", 125}};
    }

    // The formulas give uneven but repeatable bars: for seven days the orders are 4, 9, 5, 10, 6,
    // 11, 7 and the requests 2, 5, 3, 6, 4, 2, 5. Labels run from "3 Mar" as plain text, so a
    // count of 30 or more goes past "31 Mar".
    static QJsonArray days(int count = 7)
    {
        QJsonArray buckets;
        for (int i = 0; i < count; ++i)
            buckets.append(QJsonObject{{"label", QStringLiteral("%1 Mar").arg(i + 3)}, {"orders", 4 + (i * 5) % 9},
                                       {"requests", 2 + (i * 3) % 5}});
        return buckets;
    }

    // The second item has no revenue field, which covers a reply with that value missing.
    static QJsonArray topItems()
    {
        return {QJsonObject{{"name", "Masala Dosa"}, {"count", 42}, {"revenue", 7560}},
                QJsonObject{{"name", "Filter Coffee"}, {"count", 30}}};
    }

    // "Umbrella" comes without a category, and the mix holds a category with a count of zero.
    static QJsonObject topServices()
    {
        return {{"top", QJsonArray{QJsonObject{{"name", "Extra towels"}, {"count", 12}, {"category", "housekeeping"}},
                                   QJsonObject{{"name", "Umbrella"}, {"count", 2}}}},
                {"categoryMix", QJsonObject{{"housekeeping", 4}, {"maintenance", 0}, {"frontdesk", 2}, {"concierge", 1}}}};
    }

    // The categories add up to totalRequests: 2 + 0 + 5 = 7 and 1 + 2 = 3. Room 101 includes
    // "spa", which is not in the category mix above; room 204 has no guest, stay or last activity.
    static QJsonArray rooms()
    {
        return {QJsonObject{{"roomLabel", "101"}, {"guestName", "Priya Sharma"}, {"stayId", "s1"}, {"foodOrders", 2},
                            {"foodSpend", 945}, {"totalRequests", 7},
                            {"requestsByCategory", QJsonObject{{"housekeeping", 2}, {"concierge", 0}, {"spa", 5}}},
                            {"lastActivityAt", "2026-03-12T10:20:00"}},
                QJsonObject{{"roomLabel", "204"}, {"foodOrders", 0}, {"foodSpend", 0}, {"totalRequests", 3},
                            {"requestsByCategory", QJsonObject{{"maintenance", 1}, {"housekeeping", 2}}}}};
    }

    // The totals match the single order and single request listed here, not the figures that
    // rooms() gives for room 101.
    static QJsonObject roomHistory()
    {
        const QJsonArray orders{QJsonObject{{"_id", "o1"}, {"status", "served"}, {"total", 540}, {"source", "ai_concierge"},
                                            {"createdAt", "2026-03-12T10:05:00"},
                                            {"items", QJsonArray{QJsonObject{{"name", "Masala Dosa"}, {"quantity", 2}, {"total", 360}}}}}};
        const QJsonArray requests{QJsonObject{{"_id", "r1"}, {"status", "new"}, {"category", "housekeeping"},
                                              {"serviceName", "Extra towels"}, {"note", ""},
                                              {"createdAt", "2026-03-12T10:20:00"}}};
        return {{"orders", orders}, {"requests", requests},
                {"totals", QJsonObject{{"foodOrders", 1}, {"foodSpend", 540}, {"serviceRequests", 1}}}};
    }

    // The requests the server got on an analytics route.
    int gets(const QString &route) const { return rig.server.count("GET", QStringLiteral("/api/analytics/") + route); }

    // The context is declared last and so destroyed first, while the fakes it was given by
    // reference still exist.
    ApiTestRig rig;
    RecordingRangePicker picker;
    AppContext context;
};
