// withenv NAME=VALUE... -- PROGRAM [ARGUMENTS...]
// Runs a Windows program with environment variables set, and returns its exit code. Wine does not
// hand Unix variables whose names start with QT_ to Windows programs, so scripts/wine/run.sh (which
// the tests' launcher build-windows/wine-run calls) passes them through this program instead.
// The program's command line is taken verbatim from this one's, after the "--", so that its
// quoting stays as Wine made it.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t* argv[])
{
    int first = 1;
    for (; first < argc && std::wcscmp(argv[first], L"--") != 0; ++first) {
        const std::wstring assignment = argv[first];
        const std::size_t equals = assignment.find(L'=');
        if (equals == std::wstring::npos) return 125;
        SetEnvironmentVariableW(assignment.substr(0, equals).c_str(), assignment.c_str() + equals + 1);
    }
    if (first + 1 >= argc) return 125;

    // The rest of the raw command line after the " -- " that ends the assignments.
    std::wstring line = GetCommandLineW();
    const std::size_t separator = line.find(L" -- ");
    if (separator == std::wstring::npos) return 125;
    line.erase(0, separator + 4);

    // The program writes where this one writes: the same standard handles, inherited.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // Under a busy Wine server a start can fail now and then: it is tried again, and a
    // failure says why.
    PROCESS_INFORMATION process{};
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) Sleep(200);
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    }
    if (!started) {
        std::fwprintf(stderr, L"withenv: cannot start %ls (error %lu)\n", line.c_str(), GetLastError());
        return 126;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
