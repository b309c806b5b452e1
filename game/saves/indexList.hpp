#pragma once
// The index list: owned item indices as decimal integers joined by single commas, in the order
// they were obtained ("0,1,4"). The skin and world type shops keep their unlocks in this form.

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every piece that is a decimal integer, in order. A piece that is not one (a damaged save) is
// skipped with a warning in the log rather than stopping the reader; "" gives an empty list.
std::vector<int> parseIndexList(std::string_view list);
bool indexListContains(std::string_view list, int index);
// The list with "," and the index added at the end; an empty list becomes just the index.
std::string appendToIndexList(std::string_view list, int index);

} // namespace game
