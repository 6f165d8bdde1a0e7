#include <algorithm>
#include <cstring>
#include <map>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "tests/core/support.h"

#include "core/files/file.h"
#include "core/files/savefile.h"
#include "core/include/global.h"

namespace {

constexpr int Kills = 1000;

// Runs save(i) for i = 0, 1, 2, ... in a child until it is killed, Kills times; check() looks
// at the disk after each kill and names what it found. Before each kill the parent waits
// until the child has told it of 0, 1 or 2 completed saves, so that the first document, the
// second or a save under way is on the disk however busy the machine is; a random delay
// after that picks the moment within the saves that follow.
std::map<std::string, int> killDuringSaves(const std::function<void(long)> &save,
                                           const std::function<std::string()> &check)
{
    std::map<std::string, int> outcomes;
    // A fixed seed: a failure can be run again with the same choices.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> completed(0, 2);
    std::uniform_int_distribution<long> delay(0, 2000000);
    for (int kill = 0; kill < Kills; ++kill) {
        int saves[2];
        if (pipe(saves) != 0) {
            ++outcomes["NO PIPE"];
            continue;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(saves[0]);
            for (long i = 0;; ++i) {
                save(i);
                // One byte for each completed save; the parent reads only the first few, and
                // a full pipe only stops a child that is about to be killed.
                if (write(saves[1], "s", 1) != 1)
                    _exit(2);
            }
        }
        close(saves[1]);
        // Blocks until the child completed that many saves, or ended (end of file).
        for (int wanted = completed(random); wanted > 0; --wanted) {
            char byte;
            if (read(saves[0], &byte, 1) != 1)
                break;
        }
        const timespec pause { 0, delay(random) };
        nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        close(saves[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            ++outcomes["the saving child stopped by itself (a save failed)"];
            continue;
        }
        ++outcomes[check()];
    }
    return outcomes;
}

// Removes the hidden temporary files a killed save leaves beside the documents, counting them
// as one outcome; any other name is reported.
std::string sweepTemporaries(const TempDir &dir, const std::vector<std::string> &documents,
                             std::string &strays)
{
    bool left = false;
    for (const std::string &name : dir.names()) {
        if (std::find(documents.begin(), documents.end(), name) != documents.end())
            continue;
        const bool hidden = name.rfind(".tolvane-", 0) == 0 && name.size() == 15;
        if (!hidden)
            strays += name + " ";
        unlink(dir.path(name).c_str());
        left = true;
    }
    return left ? ", a hidden temporary file left" : "";
}

std::string describe(const std::map<std::string, int> &outcomes)
{
    std::string text;
    for (const auto &[outcome, count] : outcomes)
        text += "  " + std::to_string(count) + " x " + outcome + "\n";
    return text;
}

} // namespace

// A pay file saved again and again with two documents, the saving process killed at a random
// moment: the file is always one of the two documents, whole.
TEST_F(CoreTest, PayFileSurvivesSaversKilledAtRandomMoments)
{
    double documents[2][29];
    for (int i = 0; i < 29; ++i) {
        documents[0][i] = 100.0 + i;
        documents[1][i] = -0.5 - i * 1000.125;
    }
    const std::string first = PayFileBytes(documents[0]);
    const std::string second = PayFileBytes(documents[1]);
    const std::string path = dir.write("jan.pt7", first);

    std::string strays;
    const auto outcomes = killDuringSaves(
            [&](long i) {
                std::copy(std::begin(documents[i % 2]), std::end(documents[i % 2]), V);
                ScriptedAsker cancel;
                if (File(1, path.c_str(), 1, cancel) != 1)
                    _exit(1);
            },
            [&] {
                const std::string bytes = dir.read("jan.pt7");
                const std::string temporaries = sweepTemporaries(dir, { "jan.pt7" }, strays);
                if (bytes == first)
                    return "the first document" + temporaries;
                if (bytes == second)
                    return "the second document" + temporaries;
                return "LOST, TRUNCATED OR MIXED: " + std::to_string(bytes.size()) + " bytes";
            });

    RecordProperty("outcomes", describe(outcomes));
    SCOPED_TRACE(describe(outcomes));
    EXPECT_EQ(strays, "");
    int whole = 0;
    for (const auto &[outcome, count] : outcomes)
        if (outcome.rfind("the first document", 0) == 0
            || outcome.rfind("the second document", 0) == 0)
            whole += count;
    EXPECT_EQ(whole, Kills);
    EXPECT_GT(outcomes.count("the second document")
                      + outcomes.count("the second document, a hidden temporary file left"),
              0u)
            << "no save completed before a kill: the test saw no save";
}

// The same for a pay file of two hard links, which every save writes in place: after a kill
// the file may hold a mix of both documents until its backup is put back, by the next start
// of the program (every other kill) or by the next save of the file, here one that fails on
// a full disk at once. Then both names hold one of the two documents, whole.
TEST_F(CoreTest, PayFileSavedInPlaceSurvivesSaversKilledAtRandomMoments)
{
    double documents[2][29];
    for (int i = 0; i < 29; ++i) {
        documents[0][i] = 100.0 + i;
        documents[1][i] = -0.5 - i * 1000.125;
    }
    const std::string first = PayFileBytes(documents[0]);
    const std::string second = PayFileBytes(documents[1]);
    const std::string path = dir.write("jan.pt7", first);
    ASSERT_EQ(link(path.c_str(), dir.path("linked.pt7").c_str()), 0);

    std::string strays;
    int kills = 0;
    const auto outcomes = killDuringSaves(
            [&](long i) {
                std::copy(std::begin(documents[i % 2]), std::end(documents[i % 2]), V);
                ScriptedAsker cancel;
                if (File(1, path.c_str(), 1, cancel) != 1)
                    _exit(1);
            },
            [&] {
                const bool atStart = ++kills % 2 == 0;
                const bool backupLeft = !backupsIn(state).empty();
                if (atStart) {
                    RestoreInterruptedSaves();
                } else {
                    setSaveSpaceForTesting(0);
                    ScriptedAsker cancel;
                    const int saved = File(1, dir.path("linked.pt7").c_str(), 1, cancel);
                    setSaveSpaceForTesting(-1);
                    if (saved != 0 || cancel.shown != std::vector<std::string> { MsgSaveError })
                        return std::string("THE NEXT SAVE DID NOT FAIL AS IT SHOULD");
                    RestoreInterruptedSaves(); // only the backups whose writer died are left
                }
                const std::string bytes = dir.read("jan.pt7");
                if (dir.read("linked.pt7") != bytes)
                    return std::string("THE TWO LINKS DIFFER");
                if (!backupsIn(state).empty())
                    return std::string("A BACKUP LEFT");
                sweepTemporaries(dir, { "jan.pt7", "linked.pt7" }, strays);
                const std::string how = !backupLeft ? ""
                        : atStart                   ? ", put back at the start"
                                                    : ", put back by the next save";
                if (bytes == first)
                    return "the first document" + how;
                if (bytes == second)
                    return "the second document" + how;
                return "LOST, TRUNCATED OR MIXED: " + std::to_string(bytes.size()) + " bytes";
            });

    RecordProperty("outcomes", describe(outcomes));
    SCOPED_TRACE(describe(outcomes));
    EXPECT_EQ(strays, "");
    int whole = 0;
    int putBack = 0;
    for (const auto &[outcome, count] : outcomes) {
        if (outcome.rfind("the first document", 0) == 0
            || outcome.rfind("the second document", 0) == 0)
            whole += count;
        if (outcome.find(", put back") != std::string::npos)
            putBack += count;
    }
    EXPECT_EQ(whole, Kills);
    EXPECT_GT(putBack, 0) << "no kill hit a save in place while it wrote";
}

// A W-2 document saved again and again with three documents in turn (A, B, C, A, ...), each
// save writing its list file first: after any kill the W-2 file is whole with its own list
// or with the list of the save that was under way (the next document's), never with an
// older list. Each saver goes on from the document whose list is on disk, so that the turn
// holds across kills.
TEST_F(CoreTest, W2FileAndListSurviveSaversKilledAtRandomMoments)
{
    struct Document
    {
        TTransferBuffer3 record;
        FileListData list;
    };
    Document documents[3] {};
    const char *names[3][3] = { { "jan.pt7", "feb.pt7", "mar.pt7" },
                                { "apr.pt7", "may.pt7", "jun.pt7" },
                                { "jul.pt7", "aug.pt7", "september.pt7" } };
    for (int d = 0; d < 3; ++d) {
        std::snprintf(documents[d].record.Emp_Name, sizeof documents[d].record.Emp_Name,
                      "EMPLOYER %c", 'A' + d);
        std::snprintf(documents[d].record.Fed_Wage, sizeof documents[d].record.Fed_Wage, "%d.00",
                      1000 * (d + 1));
        for (int k = 0; k < 3; ++k)
            std::strcpy(documents[d].list.FileList[k], names[d][k]);
    }
    std::string w2Bytes[3];
    std::string listBytes[3];
    for (int d = 0; d < 3; ++d) {
        w2Bytes[d] = W2FileBytes(documents[d].record);
        listBytes[d] = ListFileBytes(documents[d].list);
    }
    const std::string path = dir.write("smith.w2", w2Bytes[0]);
    dir.write("smith.pfl", listBytes[0]);

    std::string strays;
    int start = 0;
    const auto outcomes = killDuringSaves(
            [&](long i) {
                const Document &d = documents[(start + i) % 3];
                TW2TransferBuffer = d.record;
                FLDB = d.list;
                OwnListFile(dir.path("smith.pfl"));
                ScriptedAsker cancel;
                if (File(1, path.c_str(), 2, cancel) != 1)
                    _exit(1);
            },
            [&] {
                const std::string w2 = dir.read("smith.w2");
                const std::string list = dir.read("smith.pfl");
                const std::string temporaries =
                        sweepTemporaries(dir, { "smith.w2", "smith.pfl" }, strays);
                const auto index = [](const std::string(&all)[3], const std::string &bytes) {
                    return static_cast<int>(std::find(all, all + 3, bytes) - all);
                };
                const int w = index(w2Bytes, w2);
                const int l = index(listBytes, list);
                if (w == 3 || l == 3)
                    return std::string("LOST, TRUNCATED OR MIXED");
                start = l;
                if (l == w)
                    return "a W-2 file with its own list" + temporaries;
                if (l == (w + 1) % 3)
                    return "the old W-2 file with the new list" + temporaries;
                return std::string("A W-2 FILE WITH AN OLDER LIST");
            });

    RecordProperty("outcomes", describe(outcomes));
    SCOPED_TRACE(describe(outcomes));
    EXPECT_EQ(strays, "");
    int allowed = 0;
    for (const auto &[outcome, count] : outcomes)
        if (outcome.rfind("a W-2 file with its own list", 0) == 0
            || outcome.rfind("the old W-2 file with the new list", 0) == 0)
            allowed += count;
    EXPECT_EQ(allowed, Kills);
}
