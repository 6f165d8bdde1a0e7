#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

// The Qt libraries the loader mapped for one run, by its own account (LD_DEBUG=files: a
// line "file=NAME [0];  needed by ..." or "... dynamically loaded by ..." for each).
std::vector<std::string> qtLibrariesMapped(const std::string &loaderLog)
{
    std::vector<std::string> found;
    std::istringstream in(loaderLog);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("file=");
        if (at == std::string::npos)
            continue;
        const std::string file = line.substr(at + 5, line.find(' ', at) - at - 5);
        if (file.find("libQt") != std::string::npos)
            found.push_back(file);
    }
    return found;
}

struct LoadingCase
{
    const char *name;
    std::vector<std::string> args;
    bool mapsQt;
};

} // namespace

// calc, w2 and the layout listing load no Qt library at all; only a PDF maps the renderer
// and Qt behind it, when it is made.
TEST(CliLoading, OnlyAPdfMapsQt)
{
    TempDir dir;
    const std::vector<std::string> write = args({ "calc", "--write", "w.PT7" }, worked);
    ASSERT_EQ(runCli(write, dir.root()).status, 0);
    const std::string pay = dir.path("w.PT7");
    const LoadingCase cases[] = {
        { "calc", args({ "calc" }, worked), false },
        { "calc --file", { "calc", "--file", pay }, false },
        { "w2", { "w2", pay }, false },
        { "a wrong command line", { "w2" }, false },
        { "print --layout", { "print", pay, "--layout" }, false },
        { "print --pdf", { "print", pay, "--pdf", dir.path("w.pdf") }, true },
        { "print --pdf -", { "print", pay, "--pdf", "-" }, true },
    };
    for (const LoadingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.args, dir.root(), { "LD_DEBUG=files" });
        EXPECT_EQ(run.status, c.args.size() == 1 ? 2 : 0);
        const std::vector<std::string> qt = qtLibrariesMapped(run.err);
        if (c.mapsQt) {
            EXPECT_NE(std::find(qt.begin(), qt.end(), "libQt6Gui.so.6"), qt.end()) << run.err;
        } else {
            EXPECT_EQ(qt, std::vector<std::string> {});
        }
    }
}

// A program whose renderer is missing still computes, and fails a PDF with the print
// failure and where it looked.
TEST(CliLoading, WithoutItsRendererOnlyThePdfFails)
{
    TempDir dir;
    const std::string program = dir.path("tolvane-cli");
    ASSERT_EQ(std::system(("cp " TOLVANE_CLI " " + program).c_str()), 0);
    const std::string run = "cd " + dir.root() + " && " + program;
    EXPECT_EQ(std::system((run + " calc --write w.PT7 40 5 0 0 10 0 1 1 0 0 3 1 0 1 >out").c_str()),
              0);
    EXPECT_EQ(dir.read("out").substr(dir.read("out").rfind("Net Pay")), "Net Pay\t363.26\n");
    const int status = std::system((run + " print w.PT7 --pdf w.pdf 2>err").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = dir.read("err");
    const std::string said = "tolvane-cli: w.pdf: 'Tolvane' not printed. Error encountered "
                             "during print.: the renderer "
            + dir.root() + "/../lib/";
    EXPECT_EQ(err.substr(0, said.size()), said);
    EXPECT_NE(err.find("/tolvane/tolvane-renderer.so is not there\n"), std::string::npos) << err;
    EXPECT_FALSE(dir.exists("w.pdf"));
}
