#pragma once
// A store whose reads are all served from its in-memory picture of the keys, as every store here
// is: the reads once, for all of them. Each store's writes are its own and keep `values_` up to
// date.

#include "platform/store/store.hpp"
#include "platform/store/storeValues.hpp"

namespace platform {

class CachedStore : public Store {
  public:
    std::int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
    std::string getString(std::string_view key) const override { return values_.getString(key); }
    bool hasKey(std::string_view key) const override { return values_.has(key); }

  protected:
    StoreValues values_;
};

} // namespace platform
