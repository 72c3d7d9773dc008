/*
 * Times a child process by a steady clock read just before the spawn and again once the child is
 * reaped, so process start-up counts too. Files are handed over by path: a TempFile exists, empty,
 * from construction, and runProgram opens it anew in the child. Failures to start or wait throw,
 * while a failing exit status is only returned.
 */
#include "external.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace karvelo::bench {

ExternalRun runProgram(const std::vector<std::string>& argv, const std::string& input, const std::string& output)
{
    // The pointers borrow the strings of argv, which must outlive the spawn; the null ends the
    // list.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // The result is itself the error number, so errno is not consulted.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);

    int status = 0;
    if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost " + argv[0]);
    const auto stop = std::chrono::steady_clock::now();

    ExternalRun run;
    run.seconds = std::chrono::duration<double>(stop - start).count();
    // An exit code of 3 gives 3; death by a signal gives -1.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool onPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

TempFile::TempFile(const std::string& stem)
{
    std::string name = "/tmp/" + stem + "XXXXXX";
    // mkstemp overwrites the six X's in place, so path_ is taken from name only afterwards.
    const int fd = mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("cannot make a temporary file");
    close(fd);
    path_ = name;
}

TempFile::~TempFile()
{
    std::remove(path_.c_str());
}

}  // namespace karvelo::bench
