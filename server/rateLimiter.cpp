/*
 * Refills a bucket only when its key asks again, from the time passed since, so no timer is
 * needed; one mutex guards the map and its buckets.
 */
#include "server/rateLimiter.hpp"

#include <algorithm>

namespace server {

bool RateLimiter::allow(const std::string& key, std::int64_t nowMillis, double* retryAfter) {
    // A rate of zero or less turns the limit off and keeps the divisions below from seeing zero.
    if (rate_ <= 0) return true;
    std::lock_guard lock(mutex_);
    const double refill = burst_ / rate_ * 1000.0; // a bucket this idle is full again
    if (nowMillis - lastSweep_ > 60'000 && buckets_.size() > 10'000) {
        std::erase_if(buckets_, [&](const auto& kv) { return nowMillis - kv.second.at > refill; });
        lastSweep_ = nowMillis;
    }
    auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, nowMillis});
    Bucket& b = it->second;
    b.tokens = std::min(burst_, b.tokens + static_cast<double>(nowMillis - b.at) / 1000.0 * rate_);
    b.at = nowMillis;
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return true;
    }
    // With 0.25 tokens left at 0.5 a second, the wait is 0.75 / 0.5 = 1.5 seconds.
    if (retryAfter) *retryAfter = (1.0 - b.tokens) / rate_;
    return false;
}

} // namespace server
