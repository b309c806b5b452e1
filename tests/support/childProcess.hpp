#pragma once
// A forked child that reports its progress through a pipe, for the tests that kill a writer
// without warning part-way through and then check what reached the file.

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

class ChildProcess {
  public:
    // What the child's body is given to say how far it got.
    struct Progress {
        int fd;
        void report(std::int32_t value) const {
            if (::write(fd, &value, sizeof value) != sizeof value) _exit(3);
        }
    };

    // Forks; the child runs `body` and exits with status 0 (the parent's test code never runs there).
    explicit ChildProcess(const std::function<void(const Progress&)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            body(Progress{fds[1]});
            _exit(0);
        }
        ::close(fds[1]);
        readFd_ = fds[0];
    }
    ~ChildProcess() {
        kill();
        if (readFd_ >= 0) ::close(readFd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0 && readFd_ >= 0; }

    // The next report, waiting for it; nullopt once the child is gone.
    std::optional<std::int32_t> nextReport() {
        std::int32_t value = 0;
        if (readFd_ < 0 || ::read(readFd_, &value, sizeof value) != sizeof value) return std::nullopt;
        last_ = value;
        return value;
    }

    // Kills the child with SIGKILL and waits for it. Reports already in the pipe when the kill
    // landed count too: lastReport() is the last one the child made.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        while (nextReport()) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        killedBySignal_ = WIFSIGNALED(status);
        pid_ = -1;
    }

    std::optional<std::int32_t> lastReport() const { return last_; }
    // False when the child had finished on its own before the kill.
    bool killedBySignal() const { return killedBySignal_; }

  private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    std::optional<std::int32_t> last_;
    bool killedBySignal_ = false;
};
