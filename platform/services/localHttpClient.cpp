// The desktop's HttpClient: one worker thread takes the requests in order and asks through
// libcurl, so a slow or absent network never holds a frame.
#include "platform/services/httpClient.hpp"
#include "platform/services/localFetch.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Jobs move from asked_ to the worker and on to answered_, with mutex_ guarding both queues.
// Completions run inside poll, on its caller's thread, so without poll no answer arrives.
class LocalHttpClient : public HttpClient {
  public:
    LocalHttpClient() { LocalFetch::prepare(); }

    ~LocalHttpClient() override {
        {
            // Setting the flag under the lock keeps the worker from missing the wake between its
            // test and its sleep. Jobs still queued are dropped without their completions.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        abandon_ = true;
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void send(HttpRequest request, Done done) override {
        {
            std::lock_guard lock(mutex_);
            asked_.push_back({std::move(request), std::move(done), {}});
        }
        // Started by the first request. worker_ is touched outside the lock, so calls to send must
        // not overlap.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        wake_.notify_all();
    }

    void poll() override {
        std::deque<Job> answered;
        {
            std::lock_guard lock(mutex_);
            // Swapped out so completions run unlocked; one that calls send would otherwise
            // deadlock on mutex_.
            answered.swap(answered_);
        }
        for (Job& job : answered)
            if (job.done) job.done(std::move(job.response));
    }

  private:
    struct Job {
        HttpRequest request;
        Done done;
        HttpResponse response;
    };

    void work() {
        LocalFetchLimits limits;
        limits.maxBytes = 512 * 1024; // a replay to watch is the largest answer
        limits.timeoutMilliseconds = 8000;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                // The condition also covers requests queued before the wait began, and spurious
                // wakes.
                wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
                if (stopping_) return;
                job = std::move(asked_.front());
                asked_.pop_front();
            }
            // Runs without the lock, so send and poll never wait for the network.
            job.response = LocalFetch::exchange(job.request, limits, abandon_);
            std::lock_guard lock(mutex_);
            answered_.push_back(std::move(job));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> asked_;
    std::deque<Job> answered_;
    bool stopping_ = false;
    std::atomic<bool> abandon_{false};
    std::thread worker_;
};

} // namespace

std::unique_ptr<HttpClient> makeHttpClient() {
    return std::make_unique<LocalHttpClient>();
}

} // namespace platform
