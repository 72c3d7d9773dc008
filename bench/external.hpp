#pragma once
// Other programs run for comparison: their wall time.

#include <string>
#include <vector>

namespace karvelo::bench {

struct ExternalRun {
    double seconds = 0;   // wall time from start to exit
    int exitStatus = -1;  // exit code, or -1 when it did not exit normally
    // No peak memory: a child started by posix_spawn shares this process's memory until it
    // executes, and the kernel hands this process's peak on to the child's accounting.
};

// Runs argv[0] (looked up on PATH) with stdin from `input` and stdout to `output` (file
// paths; "/dev/null" for none) and waits for it. stderr stays the benchmark's.
ExternalRun runProgram(const std::vector<std::string>& argv, const std::string& input, const std::string& output);

// Whether a program of that name can be found on PATH.
bool onPath(const std::string& name);

// A file of its own in /tmp, named "/tmp/<stem>XXXXXX", for another program's input or output;
// removed when it goes out of scope. std::runtime_error when none can be made.
class TempFile {
public:
    explicit TempFile(const std::string& stem);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace karvelo::bench
