#pragma once
// Version numbers as the stores show them: whole numbers joined by single dots ("1.4", "1.10.2").
// They compare part by part as numbers, so "1.10" is newer than "1.9", and missing parts count
// as 0, so "1.4" and "1.4.0" are the same version.

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class DottedVersion {
  public:
    // Empty unless `text` is one or more runs of decimal digits separated by single dots, with
    // nothing else around them and no part too large to hold.
    static std::optional<DottedVersion> parse(std::string_view text);

    std::strong_ordering operator<=>(const DottedVersion& other) const;
    bool operator==(const DottedVersion& other) const { return (*this <=> other) == 0; }

  private:
    std::vector<std::uint64_t> parts_;
};

} // namespace game
