#include "cli/RunCli.h"

#include <cstdlib>
#include <fstream>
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
    // The wide form: the narrow one would take the command in the ANSI code page.
    const int status = _wsystem(wideFromUtf8(command).c_str());
#else
    const int status = std::system(command.c_str());
#endif
    if (status == -1) throw std::runtime_error("cannot run " + utf8FromPath(program));
    Outcome run;
#ifdef _WIN32
    run.exitCode = status;
#else
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
    if (stdoutTo.empty()) run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
}

}  // namespace gildmere::clitest
