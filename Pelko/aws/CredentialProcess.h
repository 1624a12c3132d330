#pragma once
// Runs an external credentials program directly (fork + execvp, never a shell) and captures what it
// prints on standard output. Standard input is /dev/null; standard error passes through to ours.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace pelko::aws {

struct ProcessOutcome {
    enum class End { exited, signalled, timedOut, outputTooLarge };
    End end = End::exited;
    int exitStatus = 0;  // End::exited
    int signal = 0;      // End::signalled
    std::string standardOutput;
};

// Runs argv[0] (looked up in PATH when it has no "/") with the given arguments in a process group
// of its own. When the process is still running at the deadline, or prints more than `maxOutput`
// bytes, the whole group is killed. Throws std::system_error when the program cannot be started
// (its errno: no such file, permission denied, ...). `argv` must not be empty.
ProcessOutcome runProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                          std::size_t maxOutput = 1 << 20);

}  // namespace pelko::aws
