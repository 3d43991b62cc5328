#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <functional>

class AppContext;
class ConciergeRepository;

// Runs a catalogue change whatever becomes of the widget that started it: a failure shows
// failureText as an error toast and goes no further, a success calls onSuccess; either way the
// service list is read again.
void runAndRefreshServices(AppContext &context, QCoro::Task<> action, const QString &failureText,
                           std::function<void()> onSuccess = {});

// PUT /service-type/<id> with body, its answer unused.
QCoro::Task<> updateService(ConciergeRepository &concierge, QString id, QJsonObject body);
