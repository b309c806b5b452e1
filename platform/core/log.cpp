/*
 * Keeps log entries in one list for the whole process and echoes those at or above a set level to
 * stderr. Everything goes in through write, and the queries scan the list from its oldest entry.
 */
#include "platform/core/log.hpp"

#include <cstdio>

namespace platform {
namespace {

// Bounded so a soak run that logs every frame cannot grow memory without end.
constexpr size_t maxKeptEntries = 10000;

struct LogState {
    std::vector<LogEntry> entries;
    LogLevel echoLevel = LogLevel::warning;
};

// Built on first use, so code that logs while other statics are being initialised finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::info:
        return "info";
    case LogLevel::warning:
        return "warning";
    case LogLevel::error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // At 10000 entries the oldest 5000 go in one step, so the cost of shifting the rest is paid
    // once per 5000 writes and not on each one.
    if (s.entries.size() >= maxKeptEntries)
        s.entries.erase(s.entries.begin(), s.entries.begin() + maxKeptEntries / 2);
    s.entries.push_back({level, std::string(text)});
    // The text is printed by length because a string_view need not end in a null.
    if (level >= s.echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::setEchoLevel(LogLevel level) {
    state().echoLevel = level;
}
const std::vector<LogEntry>& Log::entries() {
    return state().entries;
}
void Log::clear() {
    state().entries.clear();
}

bool Log::contains(LogLevel level, std::string_view fragment) {
    for (const auto& e : state().entries)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::count(LogLevel level) {
    int n = 0;
    for (const auto& e : state().entries)
        if (e.level == level) ++n;
    return n;
}

} // namespace platform
