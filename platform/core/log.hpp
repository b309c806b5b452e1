#pragma once
// The engine's log. Game code writes short diagnostics at three levels; tests read them back.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { info = 0, warning = 1, error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void info(std::string_view text) { write(LogLevel::info, text); }
    static void warning(std::string_view text) { write(LogLevel::warning, text); }
    static void error(std::string_view text) { write(LogLevel::error, text); }
    static void write(LogLevel level, std::string_view text);

    // Entries are echoed to stderr from this level up (warning by default; tests may lower it).
    static void setEchoLevel(LogLevel level);
    // Every entry since the last clear, in order (kept for tests and the headless summary).
    static const std::vector<LogEntry>& entries();
    static void clear();
    // True when some entry at `level` contains `fragment`.
    static bool contains(LogLevel level, std::string_view fragment);
    static int count(LogLevel level);
};

} // namespace platform
