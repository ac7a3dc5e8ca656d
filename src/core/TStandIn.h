#pragma once
// Objects of later parts of the client that are not built yet stand in with
// their names and the operations other parts call. A stand-in does what its
// callers rely on and nothing more, and records each call as one text line
// ("name arg arg ..."), also written to the log. Only the last kKept calls
// are held, so a flood of calls costs no more memory than a few.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/XoLog.h"

struct TStandInCalls {
    static constexpr size_t kKept = 64;
    static constexpr size_t kMaxLine = 64 * 1024;
    // The last kKept calls, oldest first, each cut at kMaxLine bytes.
    std::vector<std::string> lines;

    template <class... A>
    void record(const char* call, const A&... args) {
        std::string line = call;
        ((line += " ", line += text(args)), ...);
        xolog("stand-in call: %s", line.c_str());
        if (line.size() > kMaxLine) line.resize(kMaxLine);
        if (lines.size() >= kKept) lines.erase(lines.begin(), lines.end() - (kKept - 1));
        lines.push_back(std::move(line));
    }
    bool empty() const { return lines.empty(); }
    size_t size() const { return lines.size(); }
    const std::string& last() const {
        static const std::string kNone;
        return lines.empty() ? kNone : lines.back();
    }

private:
    static std::string text(const std::string& s) { return s; }
    static std::string text(const char* s) { return s ? s : ""; }
    static std::string text(bool b) { return b ? "true" : "false"; }
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::string text(N n) { return std::to_string(n); }
};
