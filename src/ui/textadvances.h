#pragma once

#include <QFontMetrics>
#include <QHash>

// The widths of texts in one font, each shaped once: a long list asks for the same texts at
// every width it is laid out at, and shaping a text costs far more than looking it up.
class TextAdvances
{
public:
    explicit TextAdvances(const QFont &font);

    int of(const QString &text) const;

private:
    QFontMetrics m_metrics;
    mutable QHash<QString, int> m_known;
};
