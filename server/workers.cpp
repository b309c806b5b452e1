/*
 * Runs replay verification in child processes and keeps those children alive. The pool forks and
 * executes its program once per worker, and a watcher thread replaces each worker that exits until
 * the pool stops. Each worker opens its own store and loops: claim a run, replay it, judge it,
 * record the outcome. Pool and workers share no memory after the exec; they meet in the database,
 * where a claim is tied to a worker by its host and process id.
 */
#include "server/workers.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace server {
namespace {

// The handler only sets this flag, which the worker loop reads between runs, so a run in progress
// is finished and recorded before the worker exits.
volatile std::sig_atomic_t workerStop = 0;
void onWorkerSignal(int) {
    workerStop = 1;
}

std::string hostName() {
    char name[256] = {};
    gethostname(name, sizeof(name) - 1);
    return name;
}

} // namespace

// The worker claims runs under this name and the pool rebuilds it from the child's pid to release
// them, so both sides must use this function.
std::string workerName(pid_t pid) {
    return hostName() + ":" + std::to_string(pid);
}

Rules rulesFor(const Options& options, const Verifier& verifier) {
    Rules rules;
    rules.knownBuilds.insert(options.buildIds.begin(), options.buildIds.end());
    // A verifier tied to no particular build returns an empty id, which must not become a known
    // build; then only the configured ids count.
    if (!verifier.buildId().empty()) rules.knownBuilds.insert(verifier.buildId());
    rules.slowMotionToleranceSeconds = options.slowMotionTolerance;
    return rules;
}

// Handles at most one run and returns false only when there was none to claim, which tells the
// caller to wait before polling again.
bool verifyNext(Store& store, Verifier& verifier, const Rules& rules, const std::string& worker,
                const Options& options) {
    const auto run = store.claimRun(worker, static_cast<std::int64_t>(options.leaseSeconds * 1000));
    if (!run) return false;
    // The count includes this claim: with a maximum of 3, the fourth claim rejects the run without
    // replaying it and reports 3 stopped workers.
    if (run->attempts > options.maxAttempts) {
        // Its earlier workers died replaying it (a crash or a hang in the game): no further tries.
        Verdict none;
        store.finishRun(*run, none,
                        {false, "verifier_failed",
                         "the replay stopped " + std::to_string(run->attempts - 1) + " verifier workers"});
        std::fprintf(stderr, "hopline-server: run %s rejected: it stopped %lld workers\n", run->id.c_str(),
                     static_cast<long long>(run->attempts - 1));
        return true;
    }
    const Verdict verdict = verifier.verify(run->replay);
    const Judgement judgement = judge(*run, verdict, rules);
    store.finishRun(*run, verdict, judgement);
    if (!judgement.accepted)
        std::fprintf(stderr, "hopline-server: run %s of %s rejected: %s (%s)\n", run->id.c_str(),
                     run->player.c_str(), judgement.reason.c_str(), judgement.detail.c_str());
    return true;
}

int runWorker(const Options& options) {
    // A worker outlives no server: when the parent dies, so does it (its run goes back to the queue).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sigaction action {};
    action.sa_handler = onWorkerSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // The server blocks these in its threads, and a blocked mask survives fork and exec.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    try {
        auto store = Store::open(options.db.empty() ? options.data : options.db, 1);
        auto verifier = makeVerifier(options.verifier);
        const Rules rules = rulesFor(options, *verifier);
        const std::string name = workerName(getpid());
        while (!workerStop) {
            if (!verifyNext(*store, *verifier, rules, name, options))
                std::this_thread::sleep_for(std::chrono::milliseconds(options.pollMillis));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hopline-server: worker %d: %s\n", static_cast<int>(getpid()), e.what());
        return 1;
    }
    return 0;
}

WorkerPool::WorkerPool(Store& store, const Options& options, std::string program)
    : store_(store), options_(options), program_(std::move(program)) {}

WorkerPool::~WorkerPool() {
    stop(0);
}

// The strings must outlive the pointer arrays built from them, and both arrays must end in a null
// pointer for execve. All of it is prepared before the fork, because the child of a threaded
// process may safely make only async-signal-safe calls.
pid_t WorkerPool::spawn() {
    std::vector<std::string> args = workerArguments(options_);
    args.insert(args.begin(), program_);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The database URL may hold a password: it goes to the worker in its environment, not on a
    // command line every local user can read.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("HOPLINE_SERVER_DB=")) env.emplace_back(*e);
    if (!options_.db.empty()) env.push_back("HOPLINE_SERVER_DB=" + options_.db);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execve(program_.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. _Exit skips the exit handlers and stream buffers copied
        // from the parent; the watcher then sees exit status 127.
        std::_Exit(127);
    }
    return pid;
}

void WorkerPool::start() {
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < options_.workers; ++i)
            pids_.push_back(spawn());
    }
    watcher_ = std::thread([this] { watch(); });
}

void WorkerPool::watch() {
    while (!stopping_) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        // Zero means no child has exited and a negative result covers having no children at all;
        // both wait before asking again.
        if (pid <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        std::lock_guard lock(mutex_);
        auto it = std::find(pids_.begin(), pids_.end(), pid);
        if (it == pids_.end()) continue;
        if (WIFSIGNALED(status))
            std::fprintf(stderr, "hopline-server: worker %d died of signal %d; starting another\n", pid,
                         WTERMSIG(status));
        else
            std::fprintf(stderr, "hopline-server: worker %d exited with %d; starting another\n", pid,
                         WEXITSTATUS(status));
        if (stopping_) {
            pids_.erase(it);
            continue;
        }
        // Its run's lease runs out by itself; a worker that dies at once must not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        *it = spawn();
    }
}

void WorkerPool::stop(double graceSeconds) {
    // Only the first call shuts the workers down; a later one, such as the destructor's after an
    // explicit stop, just makes sure the watcher has ended.
    if (stopping_.exchange(true)) {
        if (watcher_.joinable()) watcher_.join();
        return;
    }
    // The watcher must end before the signals go out, or it could reap these children and start
    // replacements.
    if (watcher_.joinable()) watcher_.join();
    std::vector<pid_t> running;
    {
        std::lock_guard lock(mutex_);
        running = pids_;
        pids_.clear();
    }
    for (pid_t pid : running)
        kill(pid, SIGTERM);
    // One deadline covers all workers, so ten slow ones share the grace period instead of each
    // getting their own. With a grace of 0, a worker still running at its first check is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSeconds);
    for (pid_t pid : running) {
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                try {
                    // Released only after the killed process is reaped, so it can no longer be
                    // working on the run; without this the run would wait for its lease to pass.
                    store_.releaseWorker(workerName(pid));
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "hopline-server: %s\n", e.what());
                }
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

std::vector<pid_t> WorkerPool::pids() {
    std::lock_guard lock(mutex_);
    return pids_;
}

} // namespace server
