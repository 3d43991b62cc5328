/*
 * Checks a value holder that announces changes to its observers. set() replaces the value and
 * update() edits it through a function; either way an equal result emits nothing. select() narrows
 * this to one part of the value and calls back when that part differs from what it was before.
 */
#include "core/state.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Sample
{
    int count = 0;
    QString label;
    bool operator==(const Sample &) const = default;
};

} // namespace

class TestState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setPublishesOnlyRealChanges()
    {
        State<Sample> state;
        QSignalSpy spy(&state, &StateNotifier::changed);

        state.set({1, QStringLiteral("a")});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(state.value().count, 1);

        state.set({1, QStringLiteral("a")});
        QCOMPARE(spy.count(), 1);

        state.update([](Sample &s) { s.label = QStringLiteral("b"); });
        QCOMPARE(spy.count(), 2);
        QCOMPARE(state.value(), (Sample{1, QStringLiteral("b")}));

        state.update([](Sample &) {});
        QCOMPARE(spy.count(), 2);
    }

    // The observer reads the value back from the state inside the signal, so the new value must be
    // stored before changed is emitted.
    void observersSeeTheNewValue()
    {
        State<Sample> state;
        Sample seen;
        connect(&state, &StateNotifier::changed, this, [&] { seen = state.value(); });
        state.set({7, QStringLiteral("x")});
        QCOMPARE(seen, (Sample{7, QStringLiteral("x")}));
    }

    // Selecting does not call back with the current value. Each change is measured against the
    // previous part, not the first one, so going from 3 back to the initial 0 is reported.
    void selectorFiresOnlyWhenItsPartChanges()
    {
        State<Sample> state({0, QStringLiteral("start")});
        QList<int> counts;
        state.select(this, &Sample::count, [&](int count) { counts.append(count); });

        state.update([](Sample &s) { s.label = QStringLiteral("other"); });
        QVERIFY(counts.isEmpty());

        state.update([](Sample &s) { s.count = 2; });
        state.update([](Sample &s) { s.label = QStringLiteral("again"); });
        state.update([](Sample &s) { s.count = 3; });
        state.update([](Sample &s) { s.count = 0; });
        QCOMPARE(counts, (QList<int>{2, 3, 0}));
    }

    // The count starts at 0, so the part starts as false. 1 and 4 keep it, 6 turns it true, 9
    // keeps it, 2 turns it false and 3 keeps it: two calls for six updates.
    void selectorTakesAnyFunction()
    {
        State<Sample> state;
        QList<bool> seen;
        state.select(this, [](const Sample &s) { return s.count > 5; },
                     [&](bool big) { seen.append(big); });
        for (int count : {1, 4, 6, 9, 2, 3})
            state.update([&](Sample &s) { s.count = count; });
        QCOMPARE(seen, (QList<bool>{true, false}));
    }

    // The subscription ends when its context object is destroyed, so the second update must not
    // reach the callback.
    void selectorStopsWithItsContext()
    {
        State<Sample> state;
        int calls = 0;
        auto context = std::make_unique<QObject>();
        state.select(context.get(), &Sample::count, [&](int) { ++calls; });
        state.update([](Sample &s) { s.count = 1; });
        context.reset();
        state.update([](Sample &s) { s.count = 2; });
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestState)
#include "tst_state.moc"
