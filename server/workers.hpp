#pragma once
// The verifier workers: separate processes, each replaying one claimed run at a time and
// recording the outcome. The server starts them, starts again any that die, and at shutdown asks
// them to finish the run in hand; a worker that will not stop in time is killed and its run goes
// back to the queue. Workers of other servers (or started by hand with --worker) share the same
// queue through the database.

#include "server/options.hpp"
#include "server/store.hpp"

#include <atomic>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace server {

// Replays one claimed run and records its outcome; false when there was nothing to claim.
bool verifyNext(Store& store, Verifier& verifier, const Rules& rules, const std::string& worker,
                const Options& options);
Rules rulesFor(const Options& options, const Verifier& verifier);

// The worker process's loop, until SIGTERM (after finishing the run in hand).
int runWorker(const Options& options);

class WorkerPool {
  public:
    WorkerPool(Store& store, const Options& options, std::string program);
    ~WorkerPool();
    void start();
    // Asks every worker to stop, waits up to `graceSeconds`, then kills the rest and requeues their runs.
    void stop(double graceSeconds);
    std::vector<pid_t> pids();

  private:
    pid_t spawn();
    void watch();

    Store& store_;
    Options options_;
    std::string program_;
    std::mutex mutex_;
    std::vector<pid_t> pids_;
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

std::string workerName(pid_t pid);

} // namespace server
