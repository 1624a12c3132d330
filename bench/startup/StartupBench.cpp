// Times how long programs take from their start to their first window on the X display: the
// program is started, and the time runs until the server reports a top-level window mapped. Each
// program is started `runs` times, in turns, and the median counts; the ratio of the first
// program's median to the second's is the figure.
//
//   pelko_startup_bench [--runs N] [--max-ratio R] PROGRAM BASELINE_PROGRAM
//
// Run it on a display of its own (scripts/bench starts one with Xvfb): any window mapped there is
// taken for the started program's. With --max-ratio, exits 1 when the ratio is above R.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

Display openDisplay() {
    Display d;
    int screenNumber = 0;
    d.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d.connection)) {
        std::fprintf(stderr, "pelko_startup_bench: cannot open the display (DISPLAY=%s)\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        std::exit(2);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d.connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    d.root = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(d.connection, d.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(d.connection);
    return d;
}

// Milliseconds from the start of `program` until a top-level window is mapped; the program is
// ended afterwards. Negative when it exits first.
double timeToFirstWindow(const Display& d, const char* program) {
    // Events of the previous run are of no interest.
    while (xcb_generic_event_t* e = xcb_poll_for_event(d.connection)) std::free(e);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        _exit(127);
    }
    double ms = -1;
    // Waits on the connection, looking now and then whether the program ended without a window.
    const pollfd fd{xcb_get_file_descriptor(d.connection), POLLIN, 0};
    while (ms < 0 && !xcb_connection_has_error(d.connection)) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(d.connection)) {
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                reinterpret_cast<xcb_map_notify_event_t*>(e)->event == d.root;
            std::free(e);
            if (mapped && ms < 0) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (ms >= 0) break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;
        pollfd ready = fd;
        poll(&ready, 1, 100);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    double maxRatio = 0;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--max-ratio") == 0 && i + 1 < argc) maxRatio = std::atof(argv[++i]);
        else programs.push_back(argv[i]);
    }
    if (programs.size() != 2) {
        std::fprintf(stderr, "usage: pelko_startup_bench [--runs N] [--max-ratio R] PROGRAM BASELINE_PROGRAM\n");
        return 2;
    }
    const Display display = openDisplay();
    std::vector<double> times[2];
    // A first start of each warms the page cache; it is not counted.
    for (const char* program : programs) timeToFirstWindow(display, program);
    for (int run = 0; run < runs; ++run) {
        for (int p = 0; p < 2; ++p) {
            const double ms = timeToFirstWindow(display, programs[p]);
            if (ms < 0) {
                std::fprintf(stderr, "pelko_startup_bench: %s ended without showing a window\n", programs[p]);
                return 1;
            }
            times[p].push_back(ms);
        }
    }
    const double ours = median(times[0]);
    const double baseline = median(times[1]);
    const double ratio = ours / baseline;
    std::printf("first window, median of %d starts: %s %.1f ms, %s %.1f ms: %.2fx", runs, programs[0], ours,
                programs[1], baseline, ratio);
    if (maxRatio > 0) std::printf("  %s (target %.2gx)", ratio <= maxRatio ? "ok" : "MISSED", maxRatio);
    std::printf("\n");
    xcb_disconnect(display.connection);
    return maxRatio > 0 && ratio > maxRatio ? 1 : 0;
}
