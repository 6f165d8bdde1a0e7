#include <algorithm>
#include <cstring>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

#include "tests/core/support.h"

#include "core/files/file.h"
#include "core/files/savefile.h"
#include "core/include/global.h"

namespace {

// Two documents of each kind: the one on disk before a save and the one the save writes.
struct PayDocument
{
    double values[29];
};

PayDocument payDocument(double base)
{
    PayDocument d;
    for (int i = 0; i < 29; ++i)
        d.values[i] = base + i * 1.25;
    return d;
}

struct W2Document
{
    TTransferBuffer3 record;
    FileListData list;
};

W2Document w2Document(const char *name, std::initializer_list<const char *> files)
{
    W2Document d {};
    std::strcpy(d.record.Emp_Name, name);
    std::strcpy(d.record.Fed_Wage, "934.50");
    std::strcpy(d.record.Local_Tax, "3.00");
    int k = 0;
    for (const char *file : files)
        std::strcpy(d.list.FileList[k++], file);
    return d;
}

void load(const PayDocument &d)
{
    std::copy(std::begin(d.values), std::end(d.values), V);
}

void load(const W2Document &d)
{
    TW2TransferBuffer = d.record;
    FLDB = d.list;
}

// A full disk that is cleared when the user is told: OK then retries on a disk with room.
class FreeSpaceAndRetry final : public Asker
{
public:
    Answer answer(const Message &message) override
    {
        shown.emplace_back(message.text);
        setSaveSpaceForTesting(-1);
        return Answer::Ok;
    }
    std::vector<std::string> shown;
};

class SaveFaultTest : public CoreTest
{
protected:
    void TearDown() override { setSaveSpaceForTesting(-1); }

    // Only the document itself, and its list file for a W-2: no temporary file is left.
    void expectOnly(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        EXPECT_EQ(dir.names(), names);
    }

    const PayDocument oldPay = payDocument(10.5);
    const PayDocument newPay = payDocument(-7.75);
    // The lists hold three names each; the new list is longer than the old, so a list cut
    // short at any byte differs from both.
    const W2Document oldW2 = w2Document("OLD EMPLOYER", { "jan.pt7", "feb.pt7", "mar.pt7" });
    const W2Document newW2 = w2Document("NEW EMPLOYER", { "april.pt7", "may.pt7", "june.pt7" });
};

} // namespace

// A disk that fills at byte k of the pay file: the old file stays whole, the user is told,
// and a retry on a disk with room saves the new one. So it goes for a file replaced by a new
// one and for a file of two hard links, written in place: the old bytes are put back from
// the backup and the backup goes.
TEST_F(SaveFaultTest, PayFileSaveFailingAtEveryByteKeepsTheOldFile)
{
    const std::string path = dir.path("jan.pt7");
    const std::string oldBytes = PayFileBytes(oldPay.values);
    const std::string newBytes = PayFileBytes(newPay.values);
    ASSERT_NE(oldBytes, newBytes);

    for (const bool inPlace : { false, true }) {
        const std::vector<std::string> names = inPlace
                ? std::vector<std::string> { "jan.pt7", "linked.pt7" }
                : std::vector<std::string> { "jan.pt7" };
        for (std::size_t k = 0; k < newBytes.size(); ++k) {
            SCOPED_TRACE((inPlace ? "in place, " : "replaced, ") + std::string("disk full at byte ")
                         + std::to_string(k));
            unlink(dir.path("linked.pt7").c_str());
            unlink(path.c_str());
            dir.write("jan.pt7", oldBytes);
            if (inPlace) {
                ASSERT_EQ(link(path.c_str(), dir.path("linked.pt7").c_str()), 0);
            }
            load(newPay);
            setSaveSpaceForTesting(static_cast<long long>(k));
            ask.shown.clear();
            ask.answers = { Answer::Cancel };
            EXPECT_EQ(File(1, path.c_str(), 1, ask), 0);
            EXPECT_EQ(ask.shown, std::vector<std::string> { MsgSaveError });
            for (const std::string &name : names)
                EXPECT_EQ(dir.read(name), oldBytes) << name;
            expectOnly(names);
            EXPECT_EQ(backupsIn(state), std::vector<std::string> {});

            setSaveSpaceForTesting(static_cast<long long>(k));
            FreeSpaceAndRetry retry;
            EXPECT_EQ(File(1, path.c_str(), 1, retry), 1);
            EXPECT_EQ(retry.shown, std::vector<std::string> { MsgSaveError });
            for (const std::string &name : names)
                EXPECT_EQ(dir.read(name), newBytes) << name;
            expectOnly(names);
            EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
            if (HasFailure())
                return;
        }
    }
}

// The W-2 save writes the list first, then the W-2 file, both on one disk that fills at
// byte k of the two together: the disk then holds the old W-2 file with the old list (the
// list failed) or with the new one (the W-2 file failed), never a damaged file.
TEST_F(SaveFaultTest, W2SaveFailingAtEveryByteKeepsTheOldW2File)
{
    const std::string path = dir.path("smith.w2");
    const std::string oldW2Bytes = W2FileBytes(oldW2.record);
    const std::string oldListBytes = ListFileBytes(oldW2.list);
    const std::string newW2Bytes = W2FileBytes(newW2.record);
    const std::string newListBytes = ListFileBytes(newW2.list);
    ASSERT_EQ(newListBytes, "april.pt7 may.pt7 june.pt7 ");

    const std::size_t total = newListBytes.size() + newW2Bytes.size();
    int oldWithOldList = 0;
    int oldWithNewList = 0;
    for (std::size_t k = 0; k < total; ++k) {
        SCOPED_TRACE("disk full at byte " + std::to_string(k));
        dir.write("smith.w2", oldW2Bytes);
        load(newW2);
        OwnListFile(dir.write("smith.pfl", oldListBytes));
        setSaveSpaceForTesting(static_cast<long long>(k));
        ask.shown.clear();
        ask.answers = { Answer::Cancel };
        EXPECT_EQ(File(1, path.c_str(), 2, ask), 0);
        EXPECT_EQ(ask.shown, std::vector<std::string> { MsgSaveError });
        EXPECT_EQ(dir.read("smith.w2"), oldW2Bytes);
        if (k < newListBytes.size()) {
            EXPECT_EQ(dir.read("smith.pfl"), oldListBytes);
            ++oldWithOldList;
        } else {
            EXPECT_EQ(dir.read("smith.pfl"), newListBytes);
            ++oldWithNewList;
        }
        expectOnly({ "smith.pfl", "smith.w2" });

        setSaveSpaceForTesting(static_cast<long long>(k));
        FreeSpaceAndRetry retry;
        EXPECT_EQ(File(1, path.c_str(), 2, retry), 1);
        EXPECT_EQ(retry.shown, std::vector<std::string> { MsgSaveError });
        EXPECT_EQ(dir.read("smith.w2"), newW2Bytes);
        EXPECT_EQ(dir.read("smith.pfl"), newListBytes);
        expectOnly({ "smith.pfl", "smith.w2" });
        if (HasFailure())
            break;
    }
    EXPECT_EQ(oldWithOldList, 27);
    EXPECT_EQ(oldWithNewList, 460);
}

// Retrying on a disk that stays full asks again each time and still keeps the old file; Save
// As onto an existing file asks its question once, before the first try.
TEST_F(SaveFaultTest, RetriesOnAFullDiskAskAgainAndKeepTheOldFile)
{
    const std::string path = dir.path("jan.pt7");
    const std::string oldBytes = PayFileBytes(oldPay.values);
    dir.write("jan.pt7", oldBytes);
    load(newPay);
    setSaveSpaceForTesting(100);
    ask.answers = { Answer::Ok, Answer::Ok, Answer::Ok, Answer::Cancel };
    EXPECT_EQ(File(2, path.c_str(), 1, ask), 0);
    EXPECT_EQ(
            ask.shown,
            (std::vector<std::string> { MsgFileExists, MsgSaveError, MsgSaveError, MsgSaveError }));
    EXPECT_EQ(dir.read("jan.pt7"), oldBytes);
    expectOnly({ "jan.pt7" });
}

// The same full disk made by the kernel: a file-size limit cuts the real write at byte k
// (a short write, then an error), in a child process, for each kind of file.
TEST_F(SaveFaultTest, KernelFileSizeLimitAtEveryByteKeepsTheOldFiles)
{
    const std::string pay = dir.path("jan.pt7");
    const std::string w2 = dir.path("smith.w2");
    const std::string oldPayBytes = PayFileBytes(oldPay.values);
    const std::string oldW2Bytes = W2FileBytes(oldW2.record);
    const std::string oldListBytes = ListFileBytes(oldW2.list);
    const std::string newListBytes = ListFileBytes(newW2.list);

    const auto saveAndCancel = [](const std::string &path, int kind) {
        return [path, kind] {
            ScriptedAsker cancel;
            const int result = File(1, path.c_str(), kind, cancel);
            return result == 0 && cancel.shown == std::vector<std::string> { MsgSaveError } ? 0 : 1;
        };
    };

    load(newPay);
    for (std::size_t k = 0; k < PayFileBytes(newPay.values).size(); ++k) {
        SCOPED_TRACE("pay file limited to " + std::to_string(k) + " bytes");
        dir.write("jan.pt7", oldPayBytes);
        EXPECT_EQ(runWithFileSizeLimit(static_cast<long>(k), saveAndCancel(pay, 1)), 0);
        EXPECT_EQ(dir.read("jan.pt7"), oldPayBytes);
        expectOnly({ "jan.pt7" });
        if (HasFailure())
            return;
    }

    // In place, the limit holds for the backup too: it fails first, or the write over the
    // file does and the old bytes go back.
    ASSERT_EQ(link(pay.c_str(), dir.path("linked.pt7").c_str()), 0);
    for (std::size_t k = 0; k < PayFileBytes(newPay.values).size(); ++k) {
        SCOPED_TRACE("pay file of two links limited to " + std::to_string(k) + " bytes");
        dir.write("jan.pt7", oldPayBytes);
        EXPECT_EQ(runWithFileSizeLimit(static_cast<long>(k), saveAndCancel(pay, 1)), 0);
        EXPECT_EQ(dir.read("jan.pt7"), oldPayBytes);
        EXPECT_EQ(dir.read("linked.pt7"), oldPayBytes);
        expectOnly({ "jan.pt7", "linked.pt7" });
        EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
        if (HasFailure())
            return;
    }
    unlink(dir.path("linked.pt7").c_str());

    load(newW2);
    for (std::size_t k = 0; k < W2FileBytes(newW2.record).size(); ++k) {
        SCOPED_TRACE("W-2 files limited to " + std::to_string(k) + " bytes");
        dir.write("smith.w2", oldW2Bytes);
        OwnListFile(dir.write("smith.pfl", oldListBytes));
        EXPECT_EQ(runWithFileSizeLimit(static_cast<long>(k), saveAndCancel(w2, 2)), 0);
        EXPECT_EQ(dir.read("smith.w2"), oldW2Bytes);
        EXPECT_EQ(dir.read("smith.pfl"), k < newListBytes.size() ? oldListBytes : newListBytes);
        expectOnly({ "jan.pt7", "smith.pfl", "smith.w2" });
        if (HasFailure())
            return;
    }
}
