#pragma once
// Objects of later parts of the client that are not built yet stand in with
// their names and the operations other parts call. A stand-in does what its
// callers rely on and nothing more, and records each call as one text line
// ("name arg arg ..."), also written to the log.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/XoLog.h"

struct TStandInCalls {
    std::vector<std::string> lines;

    template <class... A>
    void record(const char* call, const A&... args) {
        std::string line = call;
        ((line += " ", line += text(args)), ...);
        xolog("stand-in call: %s", line.c_str());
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
