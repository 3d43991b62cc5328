#pragma once

#include <string>
#include <vector>

class ProcessPort;

// UTF-16 to UTF-8 as the engine wants its arguments. Null gives the empty text; only the first
// 32767 code units are converted, and text that is not valid UTF-16 (an unpaired surrogate)
// gives the empty text.
std::string toUtf8(const char16_t *text);

// The process's arguments after the program name, each through toUtf8 (so an argument that
// cannot be converted stays in place as the empty text).
std::vector<std::string> entryPointArguments(ProcessPort &process);
