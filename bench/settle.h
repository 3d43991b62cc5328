#pragma once

#include "core/query/query.h"

#include <QTest>

#include <memory>

// Waits until the query has its answer; a benchmark cannot run without it.
template<typename T>
void settle(const std::shared_ptr<Query<T>> &query)
{
    if (!QTest::qWaitFor([&] { return query->status() == QueryStatus::data; }, 30000))
        qFatal("A list could not be read from the stand-in backend.");
}
