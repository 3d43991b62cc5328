#include "ui/textadvances.h"

namespace {

// Enough for the texts of the longest lists; past it the oldest reads are forgotten at once.
constexpr qsizetype keptTexts = 50000;

} // namespace

TextAdvances::TextAdvances(const QFont &font)
    : m_metrics(font)
{
}

int TextAdvances::of(const QString &text) const
{
    if (const auto known = m_known.constFind(text); known != m_known.cend())
        return *known;
    if (m_known.size() >= keptTexts)
        m_known.clear();
    const int advance = m_metrics.horizontalAdvance(text);
    m_known.insert(text, advance);
    return advance;
}
