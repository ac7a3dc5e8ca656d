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
// Writes one line; control characters in it are written escaped (see printable).
void write(XoLogLevel level, const std::string& line);
// The text with its control characters escaped: line feed, carriage return
// and tab as \n, \r, \t, other C0 bytes and DEL as \xNN, the C1 controls
// (U+0080 to U+009F) as \u00NN. Every other byte is kept.
std::string printable(const std::string& text);
// A secret shown in logs: its first two and last two characters, the rest masked.
std::string mask(const std::string& secret);
}  // namespace XoLog
