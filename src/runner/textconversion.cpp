/*
 * Turns the process's UTF-16 arguments into UTF-8 for the engine. entryPointArguments drops the
 * program name and passes the rest to toUtf8, which bounds the length and lets strictUtf8 join
 * surrogate pairs. A failure there is a missing value and becomes empty text at the end.
 */
#include "runner/textconversion.h"

#include "runner/ports.h"

#include <optional>

namespace {

constexpr std::size_t MaxCodeUnits = 32767;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Picks one to four bytes by size: 0xE9 gives C3 A9. Surrogates must be ruled out before the call.
void appendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

std::optional<std::string> strictUtf8(std::u16string_view units)
{
    std::string out;
    // One unit needs at most three bytes and a pair needs four, so the appends below never outgrow
    // this.
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (isLowSurrogate(unit))
            return std::nullopt;
        if (!isHighSurrogate(unit)) {
            appendUtf8(out, unit);
            continue;
        }
        if (i + 1 == units.size() || !isLowSurrogate(units[i + 1]))
            return std::nullopt;
        const char32_t low = units[++i];
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    }
    return out;
}

} // namespace

std::string toUtf8(const char16_t *text)
{
    if (!text)
        return {};
    std::size_t length = 0;
    // The limit is tested before the read. A cut between the halves of a pair makes the whole text
    // empty.
    while (length < MaxCodeUnits && text[length] != 0)
        ++length;
    return strictUtf8(std::u16string_view(text, length)).value_or(std::string());
}

std::vector<std::string> entryPointArguments(ProcessPort &process)
{
    const std::optional<std::vector<std::u16string>> arguments = process.commandLineArguments();
    std::vector<std::string> converted;
    // An empty list stops here, since begin() + 1 below needs a first element.
    if (!arguments || arguments->empty())
        return converted;
    for (auto it = arguments->begin() + 1; it != arguments->end(); ++it)
        converted.push_back(toUtf8(it->c_str()));
    return converted;
}
