#pragma once
// The small document the local remote settings service fetches: one "key = value" per line,
// blank lines and lines starting with '#' skipped, spaces around keys and values trimmed, the
// value running to the end of the line. A line that is not of that form is logged and skipped
// (the rest still counts); a document with no valid line at all is logged and ignored, so a
// wrong address that serves some other page cannot wipe the values.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LocalSettingsDocument {
  public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // `source` names the document in the log. A key given twice keeps its last value.
    static std::optional<Values> parse(std::string_view text, std::string_view source);
};

} // namespace platform
