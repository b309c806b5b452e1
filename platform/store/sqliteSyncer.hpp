#pragma once
// Syncs a WAL database to the disk off the caller's thread. A request wakes a worker that runs a
// checkpoint on a connection of its own: it syncs the WAL, copies it into the database file and
// syncs that, while the game's connection goes on writing (a WAL checkpoint never blocks a
// writer). The few milliseconds a sync can take are thus never spent in a frame.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class SqliteSyncer {
  public:
    // `name` and `vfs` open the same database as the game's connection.
    SqliteSyncer(std::string name, const char* vfs);
    // Waits for a sync under way, then stops.
    ~SqliteSyncer();
    SqliteSyncer(const SqliteSyncer&) = delete;
    SqliteSyncer& operator=(const SqliteSyncer&) = delete;

    // Returns at once; the worker syncs everything committed before this call. A sync that failed
    // since the last request is reported in the log here, on the caller's thread.
    void request();
    // Waits until every request made so far has been served (tests, and the end of a session).
    void waitUntilIdle();

  private:
    void run();

    std::string name_;
    const char* vfs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int requested_ = 0;
    int served_ = 0;
    bool stopping_ = false;
    std::string failure_; // the last failed sync's reason, until reported
    std::thread worker_;  // last: starts once everything above is set up
};

} // namespace platform
