#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// Wheel input as a list's viewport gets it: positive y scrolls towards the top.

// A mouse wheel turned by angleY eighths of a degree (120 is one notch).
inline void sendWheel(QWidget *viewport, int angleY)
{
    const QPointF at = QRectF(viewport->rect()).center();
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// A trackpad scroll of pixelY logical pixels in the given phase.
inline void sendTrackpad(QWidget *viewport, int pixelY, Qt::ScrollPhase phase = Qt::ScrollUpdate)
{
    const QPointF at = QRectF(viewport->rect()).center();
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(0, pixelY), QPoint(0, pixelY), Qt::NoButton,
                      Qt::NoModifier, phase, false);
    QApplication::sendEvent(viewport, &event);
}
