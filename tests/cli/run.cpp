/*
 * Runs a program as a child process and hands back its exit status and what it wrote. runProgram
 * does the work; the other run functions prepare something and reach it directly or through
 * runCli. runAs and inputFile carry the user and the input of the next run: a wrapper sets one
 * before the call and resets it after, and the forked child reads it, so two runs must not overlap
 * in one process. Captured output goes to temporary files, read once the child has ended and then
 * deleted.
 */
#include "tests/cli/run.h"

#include <gtest/gtest.h>

#include "tests/core/support.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user the next run takes, 0 for the test's own.
unsigned runAs = 0;
// The file the next run reads as its standard input, /dev/null when empty.
std::string inputFile;

// The program and its renderer library copied into a folder every user may enter, for runs
// as another user: the build's own folder may lie below one that only its owner may enter
// (a clone in a folder made by mktemp -d). Made once, removed when the tests end.
const std::string &programForOtherUsers()
{
    static const std::string program = [] {
        const std::filesystem::path built(TOLVANE_CLI);
        std::string folder =
                (std::filesystem::temp_directory_path() / "tolvane-cli-XXXXXX").string();
        // mkdtemp fills in the X's in place and makes the folder for its owner alone, so chmod has
        // to open it to others.
        if (!mkdtemp(folder.data()) || chmod(folder.c_str(), 0755) != 0)
            return std::string(TOLVANE_CLI);
        for (const std::filesystem::path &file :
             { built, built.parent_path() / "tolvane-renderer.so" }) {
            std::error_code error;
            std::filesystem::copy_file(file, std::filesystem::path(folder) / file.filename(),
                                       error);
        }
        // The atexit handler is a plain function pointer and can capture nothing, so the path
        // needs static storage. Being built before the handler is registered, it is still alive
        // when the handler runs.
        static const std::string removed = folder;
        std::atexit([] { std::filesystem::remove_all(removed); });
        return (std::filesystem::path(folder) / built.filename()).string();
    }();
    return program;
}

std::string slurp(int fd)
{
    std::string s;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        s.append(buffer, static_cast<std::size_t>(n));
    return s;
}

} // namespace

CliRun runCli(const std::vector<std::string> &args, const std::string &cwd,
              const std::vector<std::string> &env, Stdout output)
{
    return runProgram(TOLVANE_CLI, args, cwd, env, output);
}

CliRun runProgram(const char *program, const std::vector<std::string> &args, const std::string &cwd,
                  const std::vector<std::string> &env, Stdout output)
{
    char outName[] = "/tmp/tolvane-cli-out-XXXXXX";
    char errName[] = "/tmp/tolvane-cli-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    // A pipe with its reading end closed before the child exists: no reader, ever.
    int pipeFds[2] = { -1, -1 };
    if (output == Stdout::ReaderGone && pipe(pipeFds) == 0)
        close(pipeFds[0]);
    const pid_t child = fork();
    if (child == 0) {
        // An ignored SIGPIPE would be inherited through execv, and the program would then get a
        // write error instead of the signal.
        signal(SIGPIPE, SIG_DFL);
        const int nullFd = open(inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY);
        dup2(nullFd, 0);
        switch (output) {
        case Stdout::Captured:
            dup2(outFd, 1);
            break;
        case Stdout::DevFull:
            dup2(open("/dev/full", O_WRONLY), 1);
            break;
        case Stdout::Closed:
            close(1);
            break;
        case Stdout::ReaderGone:
            dup2(pipeFds[1], 1);
            break;
        }
        dup2(errFd, 2);
        // Groups go first and the user last, since giving up root takes away the right to change
        // the groups. The descriptors opened above stay usable after the switch.
        if (runAs != 0
            && (setgroups(0, nullptr) != 0 || setresgid(runAs, runAs, runAs) != 0
                || setresuid(runAs, runAs, runAs) != 0))
            _exit(126);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        for (const std::string &entry : env) {
            if (entry.find('=') == std::string::npos)
                unsetenv(entry.c_str());
            else
                putenv(strdup(entry.c_str()));
        }
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program));
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        // Reached only when execv fails. _exit skips the atexit handlers, which would otherwise
        // remove the parent's copied program folder from within the child.
        _exit(127);
    }
    if (pipeFds[1] != -1)
        close(pipeFds[1]);
    int status = 0;
    // Waiting before reading cannot block on a full pipe, because the captured output goes to
    // files.
    waitpid(child, &status, 0);
    CliRun run;
    // A death by signal is told as a shell does: SIGPIPE, 13 on Linux, gives 141.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The child's descriptors share their file offset with these, so it stands at the end of what
    // was written and must go back to the start.
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    run.out = slurp(outFd);
    run.err = slurp(errFd);
    close(outFd);
    close(errFd);
    unlink(outName);
    unlink(errName);
    return run;
}

CliRun runCliAs(unsigned uid, const std::vector<std::string> &args, const std::string &cwd,
                const std::vector<std::string> &env)
{
    runAs = uid;
    CliRun run = runProgram(programForOtherUsers().c_str(), args, cwd, env, Stdout::Captured);
    runAs = 0;
    return run;
}

CliRun runCliWithInput(const std::vector<std::string> &args, const std::string &input,
                       const std::string &cwd)
{
    char inName[] = "/tmp/tolvane-cli-in-XXXXXX";
    const int inFd = mkstemp(inName);
    std::size_t done = 0;
    // write may take fewer bytes than asked: if 4 of 10 go out, the next turn starts at byte 4
    // with 6 left. An empty input leaves an empty file.
    while (done < input.size()) {
        const ssize_t n = write(inFd, input.data() + done, input.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    close(inFd);
    inputFile = inName;
    CliRun run = runCli(args, cwd);
    inputFile.clear();
    unlink(inName);
    return run;
}

void makePayFile(const TempDir &dir, const std::string &name, const std::string &hours,
                 const std::string &wage)
{
    const CliRun run = runCli({ "calc", "--write", name, hours, "0", "0", "0", wage, "0", "1", "1",
                                "0", "0", "0", "0", "0", "1" },
                              dir.root());
    EXPECT_EQ(run.status, 0) << run.err;
}
