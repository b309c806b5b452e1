#pragma once
// Token buckets by key (an address, a player): `rate` requests a second on average, up to
// `burst` at once. Kept in memory per server process; a key idle long enough to have refilled
// is forgotten.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
  public:
    RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}
    // True when the request may go ahead; false: seconds to wait in `retryAfter`.
    bool allow(const std::string& key, std::int64_t nowMillis, double* retryAfter = nullptr);

  private:
    struct Bucket {
        double tokens;
        std::int64_t at;
    };
    double rate_, burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::int64_t lastSweep_ = 0;
};

} // namespace server
