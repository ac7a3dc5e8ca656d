#pragma once
// The client's four log calls. Each writes one line to standard error (and to a
// capture sink when tests install one). Never pass a secret in the clear.
#include <functional>
#include <string>

enum class XoLogLevel { Debug, Must, Entry, Temp, Error };

void xolog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));   // debug
void xologx(const char* fmt, ...) __attribute__((format(printf, 1, 2)));  // must print
void xologe(const char* fmt, ...) __attribute__((format(printf, 1, 2)));  // function entry
void xologt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));  // temporary
// Errors of the platform layer (bad input, missing resources).
void xoerror(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace XoLog {
using Sink = std::function<void(XoLogLevel, const std::string&)>;
// Replaces the capture sink (none by default). Lines still go to stderr unless quiet.
void setSink(Sink sink);
void setQuiet(bool quiet);
void write(XoLogLevel level, const std::string& line);
// A secret shown in logs: its first two and last two characters, the rest masked.
std::string mask(const std::string& secret);
}  // namespace XoLog
