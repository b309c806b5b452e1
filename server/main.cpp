// hopline-server: the online leaderboard. A score enters a board only once a verifier worker
// has replayed its run and reached the same score. See api.hpp for the API, store.hpp for what
// is kept, workers.hpp for the verifiers.
#include "server/api.hpp"
#include "server/workers.hpp"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace server;

namespace {

std::string selfPath() {
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

std::unique_ptr<httplib::Server> makeServer(const Options& o) {
    if (!o.cert.empty()) return std::make_unique<httplib::SSLServer>(o.cert.c_str(), o.key.c_str());
    return std::make_unique<httplib::Server>();
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = parseOptions(argc, argv);
    if (!parsed) return 2;
    const Options options = *parsed;
    if (const std::string why = refusal(options); !why.empty()) {
        std::fprintf(stderr, "hopline-server: %s\n", why.c_str());
        return 2;
    }
    if (options.worker) return runWorker(options);

    // Signals are taken by one thread (below); every other thread is started with them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Store> store;
    try {
        store = Store::open(options.db.empty() ? options.data : options.db, options.dbConnections);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hopline-server: %s\n", e.what());
        return 1;
    }
    if (options.seedBoard) {
        store->seedBoard("all", *options.seedBoard, 1);
        std::printf("hopline-server: seeded %lld players on the all-time board\n", *options.seedBoard);
        return 0;
    }
    {
        auto verifier = makeVerifier(options.verifier);
        if (rulesFor(options, *verifier).knownBuilds.empty()) {
            std::fprintf(stderr, "hopline-server: no game build to accept replays from: give --build-id\n");
            return 2;
        }
    }

    auto http = makeServer(options);
    if (!http->is_valid()) {
        std::fprintf(stderr, "hopline-server: cannot load the certificate or key\n");
        return 2;
    }
    const int threads = options.threads;
    http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Slow clients: a request must arrive, and an answer leave, within these.
    const auto timeout = static_cast<time_t>(options.readTimeoutSeconds);
    http->set_read_timeout(timeout, 0);
    http->set_write_timeout(timeout, 0);
    // Also how long a stop waits for an idle kept-alive connection.
    http->set_keep_alive_timeout(2);
    http->set_keep_alive_max_count(1000);
    http->set_payload_max_length(options.maxBodyBytes);
    // An answer goes out as headers then body: without this, Nagle's algorithm holds the body
    // until the client's delayed acknowledgement, 40 ms on every request.
    http->set_tcp_nodelay(true);
    Api api(*store, options);
    api.install(*http);

    const int port = options.port == 0
                         ? http->bind_to_any_port(options.bind.c_str())
                         : (http->bind_to_port(options.bind.c_str(), options.port) ? options.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "hopline-server: cannot listen on %s:%d\n", options.bind.c_str(), options.port);
        return 1;
    }

    WorkerPool pool(*store, options, selfPath());
    pool.start();

    // Retention: at start and then every few minutes, expired tickets and old runs that are no
    // one's best go, so the database grows with the players rather than with every run ever sent.
    std::mutex sweepMutex;
    std::condition_variable sweepWake;
    bool stopping = false;
    std::thread sweeper([&] {
        const auto every = std::chrono::milliseconds(
            static_cast<std::int64_t>(std::max(1000.0, options.sweepMinutes * 60000)));
        const auto keep = static_cast<std::int64_t>(options.keepReplaysDays * 86'400'000);
        std::unique_lock lock(sweepMutex);
        do {
            lock.unlock();
            try {
                const Store::Swept swept = store->sweep(keep);
                if (swept.tickets || swept.runs)
                    std::fprintf(stderr, "hopline-server: swept %lld expired tickets and %lld old runs\n",
                                 static_cast<long long>(swept.tickets), static_cast<long long>(swept.runs));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "hopline-server: the clean-up sweep failed: %s\n", e.what());
            }
            lock.lock();
        } while (!sweepWake.wait_for(lock, every, [&] { return stopping; }));
    });

    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        std::fprintf(stderr, "hopline-server: stopping (signal %d)\n", signal);
        http->stop();
    });

    const std::string scheme = options.cert.empty() ? "http" : "https";
    const std::string host =
        options.bind.find(':') != std::string::npos ? "[" + options.bind + "]" : options.bind;
    std::printf("hopline-server: listening on %s://%s:%d (%s, %d verifier workers)\n", scheme.c_str(),
                host.c_str(), port, options.db.empty() ? ("SQLite in " + options.data).c_str() : "PostgreSQL",
                options.workers);
    std::fflush(stdout);
    if (!options.portFile.empty()) {
        const std::string temp = options.portFile + ".tmp";
        std::ofstream(temp) << port << "\n";
        std::rename(temp.c_str(), options.portFile.c_str());
    }

    http->listen_after_bind();
    // Requests in flight have been answered; now the workers finish the runs in their hands.
    pool.stop(10.0);
    {
        std::lock_guard lock(sweepMutex);
        stopping = true;
    }
    sweepWake.notify_all();
    sweeper.join();
    if (signalWaiter.joinable()) {
        // listen ended without a signal (an error): wake the waiter so it can be joined.
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
        signalWaiter.join();
    }
    std::fprintf(stderr, "hopline-server: stopped; %lld runs wait in the queue\n",
                 static_cast<long long>(store->queuedRuns()));
    return 0;
}
