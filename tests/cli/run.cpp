#include "tests/cli/run.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user the next run takes, 0 for the test's own.
unsigned runAs = 0;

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
              const std::vector<std::string> &env)
{
    char outName[] = "/tmp/tolvane-cli-out-XXXXXX";
    char errName[] = "/tmp/tolvane-cli-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    const pid_t child = fork();
    if (child == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        const int nullFd = open("/dev/null", O_RDONLY);
        dup2(nullFd, 0);
        if (runAs != 0
            && (setgroups(0, nullptr) != 0 || setresgid(runAs, runAs, runAs) != 0
                || setresuid(runAs, runAs, runAs) != 0))
            _exit(126);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        for (const std::string &entry : env)
            putenv(strdup(entry.c_str()));
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(TOLVANE_CLI));
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(TOLVANE_CLI, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    CliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
    CliRun run = runCli(args, cwd, env);
    runAs = 0;
    return run;
}
