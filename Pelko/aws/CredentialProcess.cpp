#include "Pelko/aws/CredentialProcess.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace pelko::aws {

namespace {

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
private:
    int fd_ = -1;
};

[[noreturn]] void throwErrno(int error, const char* what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Closes every descriptor from `from` upwards except `keep`; async-signal-safe.
void closeDescriptorsInChild(int from, int keep) {
#ifdef SYS_close_range
    if (keep > from) ::syscall(SYS_close_range, static_cast<unsigned>(from), static_cast<unsigned>(keep - 1), 0u);
    if (::syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0u, 0u) == 0) return;
#endif
    long max = ::sysconf(_SC_OPEN_MAX);
    if (max < 0 || max > 65536) max = 65536;
    for (int fd = from; fd < max; ++fd) {
        if (fd != keep) ::close(fd);
    }
}

int waitForChild(pid_t pid, bool block) {
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        if (r == pid) return status;
        if (r == 0) return -1;  // still running
        if (errno == EINTR) continue;
        return 0;  // ECHILD: reaped elsewhere; nothing more to learn
    }
}

}  // namespace

ProcessOutcome runProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, std::size_t maxOutput) {
    if (argv.empty()) throw std::invalid_argument("runProcess: empty argument list");

    // Everything the child needs is prepared before fork: after it only async-signal-safe calls run.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int outPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) throwErrno(errno, "pipe");
    Fd outRead(outPipe[0]), outWrite(outPipe[1]);
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0) throwErrno(errno, "pipe");
    Fd execRead(execPipe[0]), execWrite(execPipe[1]);
    Fd devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (devNull.get() < 0) throwErrno(errno, "/dev/null");

    pid_t pid = ::fork();
    if (pid < 0) throwErrno(errno, "fork");
    if (pid == 0) {
        ::setpgid(0, 0);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        if (::dup2(devNull.get(), STDIN_FILENO) < 0 || ::dup2(outWrite.get(), STDOUT_FILENO) < 0) {
            int e = errno;
            (void)!::write(execWrite.get(), &e, sizeof e);
            ::_exit(127);
        }
        closeDescriptorsInChild(STDERR_FILENO + 1, execWrite.get());
        ::execvp(args[0], args.data());
        int e = errno;
        (void)!::write(execWrite.get(), &e, sizeof e);
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // also done by the child; whichever runs first wins the race harmlessly
    outWrite.reset();
    execWrite.reset();
    devNull.reset();

    // The exec pipe closes on a successful exec and carries errno when it failed.
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(execRead.get(), &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        waitForChild(pid, true);
        throwErrno(execError, "exec");
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto remainingMs = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return left.count() < 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), INT_MAX));
    };
    auto killGroup = [&] {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        waitForChild(pid, true);
    };

    ProcessOutcome outcome;
    char buffer[16384];
    for (;;) {
        int wait = remainingMs();
        if (wait == 0) {
            killGroup();
            outcome.end = ProcessOutcome::End::timedOut;
            outcome.standardOutput.clear();
            return outcome;
        }
        pollfd p{outRead.get(), POLLIN, 0};
        int ready = ::poll(&p, 1, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            killGroup();
            throwErrno(e, "poll");
        }
        if (ready == 0) continue;  // deadline handled at the top
        ssize_t n = ::read(outRead.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            int e = errno;
            killGroup();
            throwErrno(e, "read");
        }
        if (n == 0) break;
        outcome.standardOutput.append(buffer, static_cast<size_t>(n));
        if (outcome.standardOutput.size() > maxOutput) {
            killGroup();
            outcome.end = ProcessOutcome::End::outputTooLarge;
            outcome.standardOutput.clear();
            return outcome;
        }
    }

    // Output closed; the process may still be finishing.
    for (;;) {
        int status = waitForChild(pid, false);
        if (status != -1) {
            if (WIFSIGNALED(status)) {
                outcome.end = ProcessOutcome::End::signalled;
                outcome.signal = WTERMSIG(status);
            } else {
                outcome.end = ProcessOutcome::End::exited;
                outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
            }
            return outcome;
        }
        if (remainingMs() == 0) {
            killGroup();
            outcome.end = ProcessOutcome::End::timedOut;
            outcome.standardOutput.clear();
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace pelko::aws
