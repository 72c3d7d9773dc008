// startup_bench: Karvelo's start-up measured from outside, against bare_window (a plain Qt
// program with the same kinds and numbers of widgets), on the X display of $DISPLAY.
//
//   startup_bench [--pairs N] PROGRAM REFERENCE
//   startup_bench --profile COMMAND [ARGUMENT...]
//       runs COMMAND (a profiler wrapping the program, say) and ends the process that owns the
//       first top-level window mapped with SIGTERM: a profile of the start-up alone
//
// Each run starts a program and takes the time from just before the process is spawned until the
// X server reports the map of a top-level window whose _NET_WM_PID is that process: the client
// listens for MapNotify on the root window (without a window manager a top-level window is a
// child of the root). It reads the processor time of the process's threads at that moment, then
// waits until the process has used no processor time for 0.4 s, reads its resident and
// proportional set sizes (/proc/PID/smaps_rollup; of the resident set, the pages of font files
// and the private pages written) and ends it. The two programs alternate, in the order ABBA...,
// over N pairs (default 20) after one unmeasured run of each; the medians are printed with their
// ratio. The processor time matters on a loaded machine: there a start-up's wall time is mostly
// waiting for a processor, and grows with the work done.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;   // spawn until the window is mapped
    double rssKiB = 0;    // resident set when idle
    double pssKiB = 0;    // proportional set when idle
    double fontKiB = 0;   // of the resident set, pages of font files mapped by FreeType
    double dirtyKiB = 0;  // private pages written: heap, stacks, data
    double rssWithoutFontsKiB = 0;
    double cpuSeconds = 0;   // processor time of all its threads until mapped
    double waitSeconds = 0;  // time its threads were ready to run but waited for a processor
};

class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot open the X display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Waits until a top-level window of process `pid` (of any process if 0) is mapped; returns
    // the time the event was read and sets `owner` to the window's process. Throws after `limit`.
    Clock::time_point waitForMap(pid_t pid, std::chrono::seconds limit, pid_t* owner = nullptr)
    {
        const Clock::time_point end = Clock::now() + limit;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const Clock::time_point when = Clock::now();
                const pid_t process = (event->response_type & 0x7F) == XCB_MAP_NOTIFY ? processOf(event) : pid_t(-1);
                std::free(event);
                if (process > 0 && (pid == 0 || process == pid)) {
                    if (owner != nullptr) *owner = process;
                    return when;
                }
            }
            if (xcb_connection_has_error(connection_)) throw std::runtime_error("lost the X display");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) throw std::runtime_error("no window was mapped in time");
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, int(left));
        }
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr);
        if (reply == nullptr) throw std::runtime_error("cannot intern an atom");
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    // The _NET_WM_PID of a mapped top-level window, or -1.
    pid_t processOf(xcb_generic_event_t* event)
    {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (map->event != root_ || map->override_redirect) return -1;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, map->window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        if (reply == nullptr) return -1;
        const pid_t process = xcb_get_property_value_length(reply) == 4
                                  ? pid_t(*static_cast<const uint32_t*>(xcb_get_property_value(reply)))
                                  : -1;
        std::free(reply);
        return process;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
};

// Nanoseconds on a processor and waiting for one, summed over the threads of a process
// (/proc/PID/task/TID/schedstat).
std::pair<double, double> scheduledSeconds(pid_t pid)
{
    double onCpu = 0, waiting = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* directory = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            double cpu = 0, wait = 0;
            if (in >> cpu >> wait) {
                onCpu += cpu * 1e-9;
                waiting += wait * 1e-9;
            }
        }
        closedir(directory);
    }
    return {onCpu, waiting};
}

// User plus system time of a process, in clock ticks.
long long processorTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the command's name
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return utime + stime;
}

// Waits until the process has used no processor time over 0.4 s (at most 10 s).
void waitUntilIdle(pid_t pid)
{
    long long last = processorTicks(pid);
    int quiet = 0;
    for (int step = 0; step < 100 && quiet < 4; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long long now = processorTicks(pid);
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

double smapsKiB(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string name;
    double value = 0;
    while (in >> name) {
        if (name == key + ":") {
            in >> value;
            return value;
        }
        in.ignore(1 << 12, '\n');
    }
    throw std::runtime_error("no " + key + " in smaps_rollup");
}

// Starts a command with its output thrown away (Qt's warnings would mix with the figures).
pid_t spawn(const std::vector<std::string>& command, bool quiet)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int failure = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot start " + command[0]);
    return pid;
}

// The resident pages of the font files a process maps (FreeType maps a face's whole file and
// reads its glyphs from there; the kernel maps the pages around each one read as well).
double fontFilesKiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    bool font = false;
    double sum = 0;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && line.find(' ') > colon) {  // "Rss:      12 kB"
            if (font && line.compare(0, colon, "Rss") == 0) sum += std::stod(line.substr(colon + 1));
        } else {  // a mapping: "start-end perms offset dev inode path"
            font = line.find("/fonts/") != std::string::npos;
        }
    }
    return sum;
}

Run runOnce(Display& display, const std::string& program)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn({program}, true);
    Run run;
    try {
        const Clock::time_point mapped = display.waitForMap(pid, std::chrono::seconds(60));
        run.seconds = std::chrono::duration<double>(mapped - start).count();
        std::tie(run.cpuSeconds, run.waitSeconds) = scheduledSeconds(pid);
        waitUntilIdle(pid);
        run.rssKiB = smapsKiB(pid, "Rss");
        run.pssKiB = smapsKiB(pid, "Pss");
        run.dirtyKiB = smapsKiB(pid, "Private_Dirty");
        run.fontKiB = fontFilesKiB(pid);
        run.rssWithoutFontsKiB = run.rssKiB - run.fontKiB;
    } catch (...) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Field>
std::vector<double> column(const std::vector<Run>& runs, Field field)
{
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*field);
    return values;
}

void printFigure(const char* what, const char* unit, double scale, const std::vector<Run>& ours,
                 const std::vector<Run>& bare, double Run::*field)
{
    const double ourFigure = median(column(ours, field)) * scale;
    const double bareFigure = median(column(bare, field)) * scale;
    std::printf("  %-34s %8.1f %-3s  bare Qt program %8.1f %-3s  %.3fx (target <= 1.15)\n", what, ourFigure, unit,
                bareFigure, unit, ourFigure / bareFigure);
}

// The load of a shared machine drifts over a run; the two runs of a pair saw nearly the same.
double medianPairRatio(const std::vector<Run>& ours, const std::vector<Run>& bare, double Run::*field)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < bare.size(); ++i) ratios.push_back(ours[i].*field / bare[i].*field);
    return median(ratios);
}

// A part of a figure, to say where it goes: for the time, the processor time summed over threads
// (what the program's own work decides) and the time spent ready to run (what other load on the
// machine adds); for the memory, the font files' pages and the private pages written.
void printDetail(const char* what, const char* unit, double scale, const std::vector<Run>& ours,
                 const std::vector<Run>& bare, double Run::*field)
{
    const double ourFigure = median(column(ours, field)) * scale;
    const double bareFigure = median(column(bare, field)) * scale;
    std::printf("    %-32s %8.1f %-3s  bare Qt program %8.1f %-3s  %.3fx\n", what, ourFigure, unit, bareFigure, unit,
                ourFigure / bareFigure);
}

}  // namespace

int profile(const std::vector<std::string>& command)
{
    Display display;
    const pid_t pid = spawn(command, false);
    pid_t owner = 0;
    const Clock::time_point start = Clock::now();
    display.waitForMap(0, std::chrono::seconds(600), &owner);
    kill(owner, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::fprintf(stderr, "startup_bench: window of process %d mapped after %.1f ms\n", int(owner),
                 std::chrono::duration<double>(Clock::now() - start).count() * 1e3);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--profile") == 0) {
        try {
            return profile(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "startup_bench: %s\n", error.what());
            return 1;
        }
    }
    int pairs = 20;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pairs") == 0 && i + 1 < argc) {
            pairs = std::atoi(argv[++i]);
        } else {
            programs.emplace_back(argv[i]);
        }
    }
    if (programs.size() != 2 || pairs < 1) {
        std::fprintf(stderr, "usage: startup_bench [--pairs N] PROGRAM REFERENCE\n");
        return 2;
    }
    try {
        Display display;
        runOnce(display, programs[0]);  // the first run of each fills the file cache
        runOnce(display, programs[1]);
        std::vector<Run> ours, bare;
        for (int pair = 0; pair < pairs; ++pair) {
            const bool oursFirst = pair % 2 == 0;
            if (oursFirst) ours.push_back(runOnce(display, programs[0]));
            bare.push_back(runOnce(display, programs[1]));
            if (!oursFirst) ours.push_back(runOnce(display, programs[0]));
        }
        std::printf("start-up on X (Xvfb), medians of %d alternating pairs\n", pairs);
        printFigure("process start to window mapped", "ms", 1e3, ours, bare, &Run::seconds);
        std::printf("    %-32s %.3fx (each pair's two runs were next to each other in time)\n",
                    "median of the pairs' own ratios", medianPairRatio(ours, bare, &Run::seconds));
        printDetail("of which on a processor", "ms", 1e3, ours, bare, &Run::cpuSeconds);
        printDetail("of which waiting for a processor", "ms", 1e3, ours, bare, &Run::waitSeconds);
        printFigure("idle memory, resident (RSS)", "MiB", 1.0 / 1024, ours, bare, &Run::rssKiB);
        printFigure("idle memory, proportional (PSS)", "MiB", 1.0 / 1024, ours, bare, &Run::pssKiB);
        printDetail("of RSS, pages of font files", "MiB", 1.0 / 1024, ours, bare, &Run::fontKiB);
        printDetail("RSS without those pages", "MiB", 1.0 / 1024, ours, bare, &Run::rssWithoutFontsKiB);
        printDetail("private pages written (heap...)", "MiB", 1.0 / 1024, ours, bare, &Run::dirtyKiB);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
