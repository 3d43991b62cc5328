#pragma once

#include <QList>
#include <QString>

// A backend key with the label the console shows for it.
struct KeyLabel
{
    QString key;
    QString label;

    bool operator==(const KeyLabel &) const = default;
};

// The food types a hotel or an outlet offers, in display order: veg, non-veg, jain, vegan,
// half-jain.
const QList<KeyLabel> &foodTypeLabels();
// The kinds of outlet, in display order: restaurant … other.
const QList<KeyLabel> &outletTypeLabels();

// The label of key in labels; a key not among them is its own label.
QString labelOf(const QList<KeyLabel> &labels, const QString &key);
