/*
 * Holds two fixed key-to-label tables and the lookup that turns a backend key into display text.
 * Each table is built on the first call of its function and then shared by all callers through a
 * const reference.
 */
#include "core/models/menulabels.h"

const QList<KeyLabel> &foodTypeLabels()
{
    static const QList<KeyLabel> labels{
        {QStringLiteral("veg"), QStringLiteral("Veg")},
        {QStringLiteral("non-veg"), QStringLiteral("Non-Veg")},
        {QStringLiteral("jain"), QStringLiteral("Jain")},
        {QStringLiteral("vegan"), QStringLiteral("Vegan")},
        {QStringLiteral("half-jain"), QStringLiteral("Half Jain")},
    };
    return labels;
}

const QList<KeyLabel> &outletTypeLabels()
{
    static const QList<KeyLabel> labels{
        {QStringLiteral("restaurant"), QStringLiteral("Restaurant")},
        {QStringLiteral("cafe"), QStringLiteral("Cafe")},
        {QStringLiteral("bar"), QStringLiteral("Bar")},
        {QStringLiteral("lounge"), QStringLiteral("Lounge")},
        {QStringLiteral("bakery"), QStringLiteral("Bakery")},
        {QStringLiteral("rooftop"), QStringLiteral("Rooftop")},
        {QStringLiteral("poolside"), QStringLiteral("Poolside")},
        {QStringLiteral("other"), QStringLiteral("Other")},
    };
    return labels;
}

QString labelOf(const QList<KeyLabel> &labels, const QString &key)
{
    // The comparison is case-sensitive and the first match wins: "veg" gives "Veg", while "VEG"
    // matches no entry and comes back as "VEG".
    for (const KeyLabel &entry : labels) {
        if (entry.key == key)
            return entry.label;
    }
    return key;
}
