#include "cli/RunCli.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "platform/PathText.h"

namespace gildmere::clitest {

namespace {

#ifdef _WIN32
std::string quote(const std::string& s) { return '"' + s + '"'; }
#else
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
#endif

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Outcome runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& scratch, const std::filesystem::path& cwd,
                   const std::filesystem::path& stdoutTo) {
    const auto outFile = stdoutTo.empty() ? scratch / "stdout.txt" : stdoutTo;
    const auto errFile = scratch / "stderr.txt";
    std::string command;
    // Paths and arguments are UTF-8, as the program takes them.
#ifdef _WIN32
    const std::string cd = "cd /d ";  // the folder may be on another drive
#else
    const std::string cd = "cd ";
#endif
    if (!cwd.empty()) command += cd + quote(utf8FromPath(cwd)) + " && ";
    command += quote(utf8FromPath(program));
    for (const auto& a : args) command += ' ' + quote(a);
    command += " >" + quote(utf8FromPath(outFile)) + " 2>" + quote(utf8FromPath(errFile));
#ifdef _WIN32
    command = '"' + command + '"';  // cmd /c drops the outer quotes
    // Under Wine, when many processes start at once, a start now and then fails before the program
    // ran: the shell cannot be started (-1), or the run ends non-zero without a byte of output,
    // which this project's programs never do, or the shell says it cannot find the program (9009,
    // "Can't recognize ..."), which was built and is there. Such a start is made once more, and
    // noted, as cmake/wine-run.sh does for the test programs; a program that ran and failed is not.
    Outcome run;
    for (int attempt = 1;; ++attempt) {
        // The wide form: the narrow one would take the command in the ANSI code page.
        const int status = _wsystem(wideFromUtf8(command).c_str());
        run = {};
        if (status != -1) {
            run.exitCode = status;
            if (stdoutTo.empty()) run.out = slurp(outFile);
            run.err = slurp(errFile);
        }
        constexpr int kShellFoundNoProgram = 9009;
        const bool neverRan =
            status == -1 || status == kShellFoundNoProgram || (status != 0 && run.out.empty() && run.err.empty());
        if (!neverRan) return run;
        if (attempt == 2) break;
        std::cerr << "RunCli: " << utf8FromPath(program) << " did not start (" << status
                  << "); starting it once more\n";
    }
    if (run.exitCode == -1) throw std::runtime_error("cannot run " + utf8FromPath(program));
    return run;
#else
    const int status = std::system(command.c_str());
    if (status == -1) throw std::runtime_error("cannot run " + utf8FromPath(program));
    Outcome run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (stdoutTo.empty()) run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
#endif
}

}  // namespace gildmere::clitest
