// Runs the checks of a fuzz target over saved inputs, without libFuzzer: for builds that have
// none (g++, the Windows cross build under Wine), to replay a corpus grown elsewhere.
//   fuzz_replay <target> <file or folder>...
// Prints every broken property; exit status 1 when there was one, 2 for a wrong call.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "fuzz/properties/fuzzinput.hpp"
#include "fuzz/properties/outcome.hpp"
#include "fuzz/properties/targets.hpp"

namespace {

namespace fs = std::filesystem;

// The inputs under a path: the file itself, or every regular file in the folder.
std::vector<fs::path> inputsUnder(const fs::path& path)
{
    if (!fs::is_directory(path)) return {path};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    const karvelo::fuzz::Target* target = argc >= 3 ? karvelo::fuzz::findTarget(argv[1]) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "usage: fuzz_replay <target> <file or folder>...\n");
        return 2;
    }
    int inputs = 0;
    int broken = 0;
    for (int k = 2; k < argc; ++k) {
        if (!fs::exists(argv[k])) {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[k]);
            return 2;
        }
        for (const fs::path& file : inputsUnder(argv[k])) {
            const std::vector<std::uint8_t> bytes = karvelo::fuzz::bytesOfFile(file);
            const karvelo::fuzz::Finding finding = target->check(bytes);
            ++inputs;
            if (finding.empty()) continue;
            ++broken;
            std::printf("%s: %s\n", file.string().c_str(), finding.c_str());
        }
    }
    std::printf("%s: %d inputs, %d broke a property\n", argv[1], inputs, broken);
    return broken == 0 ? 0 : 1;
}
