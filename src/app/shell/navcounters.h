#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The red counters of pending work. A count n reads n below 100, else "99+".

// The pill at the end of an expanded sidebar item: 20 high, at least 20 wide.
struct NavCountPill
{
    int count = 0;

    QString text() const;
    QSize size() const;
    void paint(QPainter &painter, const QRectF &rect) const;
};

// The badge on an icon's top-right corner; nothing below a count of 1. It grows to the left
// from a fixed right edge, so it stays inside the control that holds the icon.
struct NavCountBadge
{
    int count = 0;
    bool small = false;

    bool isShown() const { return count >= 1; }
    QString text() const;
    QRectF rectFor(const QRectF &iconRect) const;
    void paint(QPainter &painter, const QRectF &iconRect) const;
};
