#pragma once
// Runs a program built by this project, the way a user's shell would, and collects what it said.

#include <filesystem>
#include <string>
#include <vector>

namespace gildmere::clitest {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args` in the folder `cwd`; the output goes through files in `scratch`, or
// standard output into `stdoutTo` when given (a device such as a full disk).
Outcome runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& scratch, const std::filesystem::path& cwd = {},
                   const std::filesystem::path& stdoutTo = {});

}  // namespace gildmere::clitest
