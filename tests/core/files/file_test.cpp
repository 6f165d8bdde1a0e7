/*
 * Checks File() and its helpers on real files in a temporary directory. Option 0 reads, 1 saves
 * and 2 saves after asking about an existing file; the result is the kind of document handled, 1
 * for pay and 2 for W-2, or 0 when it came to nothing. Pay numbers live in the global V, W-2 texts
 * in TW2TransferBuffer, and the names that go with a W-2 document in FLDB, saved in a list file
 * beside it, with FLDBOrigin telling which list file is the list's own. Questions and reports go
 * to an Asker, whose scripted answers steer retries and whose records show what the user saw.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/file.h"
#include "core/files/savefile.h"
#include "core/include/global.h"
#include "tests/core/support.h"

namespace {

// The exact bytes of a pay file: the magic word, two blanks, then 29 numbers with six decimals and
// a blank behind each, the last one included.
const std::string workedExample =
        "tolvane  40.000000 5.000000 0.000000 0.000000 10.000000 0.000000 1.000000 "
        "1.000000 0.000000 0.000000 3.000000 1.000000 0.000000 1.000000 14.250000 "
        "4.750000 36.337500 56.394000 400.000000 75.000000 0.000000 0.000000 0.000000 "
        "0.000000 475.000000 363.268500 425.960000 0.000000 0.000000 ";

// The numbers of workedExample in the order of V. None needs more than six decimals, so what is
// read back can be compared for equality.
const double workedValues[29] = { 40, 5, 0, 0, 10,    0,        1,       1,      0,   0,
                                  3,  1, 0, 1, 14.25, 4.75,     36.3375, 56.394, 400, 75,
                                  0,  0, 0, 0, 475,   363.2685, 425.96,  0,      0 };

// Nine characters for the magic word with its blanks and nine for each "0.000000 " make 9 + 29 * 9
// = 270.
std::string allZeroPayFile()
{
    std::string bytes = "tolvane  ";
    for (int i = 0; i < 29; ++i)
        bytes += "0.000000 ";
    return bytes;
}

// Copies without a limit, so the text and its NUL must fit the field. Bytes behind the NUL keep
// what they held before.
void setField(char *field, const char *text)
{
    std::strcpy(field, text);
}

// The clearing comes first for two reasons: an empty entry ends the list, so older names must not
// remain behind the new ones, and strncpy adds no NUL to a name of 80 or more bytes.
void setList(std::initializer_list<const char *> names)
{
    std::memset(&FLDB, 0, sizeof FLDB);
    int k = 0;
    for (const char *n : names)
        std::strncpy(FLDB.FileList[k++], n, 80);
}

std::vector<std::string> listNames()
{
    std::vector<std::string> names;
    for (const auto &entry : FLDB.FileList) {
        // The first empty entry ends the list; names behind a gap would not be counted.
        if (!entry[0])
            break;
        names.emplace_back(entry);
    }
    return names;
}

class FileTest : public CoreTest
{
};

TEST_F(FileTest, PayFileHoldsTheMagicWordAndTwentyNineNumbers)
{
    const std::string path = dir.path("w.PT7");
    std::copy(std::begin(workedValues), std::end(workedValues), V);
    EXPECT_EQ(File(1, path.c_str(), 1, ask), 1);
    EXPECT_EQ(dir.read("w.PT7"), workedExample);
    EXPECT_EQ(workedExample.size(), 284u);
    EXPECT_TRUE(ask.shown.empty());

    // Without this the numbers just saved would still be in V, and the comparison would pass even
    // if nothing were read.
    ResetGlobals();
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(V[i], workedValues[i]) << i;
}

TEST_F(FileTest, AllZeroPayFileIs270Bytes)
{
    EXPECT_EQ(File(1, dir.path("z.PT7").c_str(), 1, ask), 1);
    EXPECT_EQ(dir.read("z.PT7"), allZeroPayFile());
    EXPECT_EQ(dir.read("z.PT7").size(), 270u);
}

TEST_F(FileTest, PayNumbersAreWrittenAsPrintfWritesThem)
{
    // Several of these lie near a half in the sixth decimal, where the exact binary value decides
    // the rounding. Negative zero must keep its sign, and 4.9e-324 is the smallest double above
    // zero, which prints as 0.000000.
    const double values[] = { 0.5,  -3,    0.0000005,   0.0000015, 2.0000005, 1e15,
                              -0.0, 1e300, -123.456789, 363.2685,  4.9e-324,  0.1 + 0.2 };
    for (double v : values) {
        SCOPED_TRACE(v);
        V[0] = v;
        // 1e300 has 301 digits before its point; with the magic word, the decimals and the blanks
        // that makes 318 characters, so 400 is enough.
        char expected[400];
        std::snprintf(expected, sizeof expected, "tolvane  %lf ", v);
        // Only the beginning is compared, because 28 more numbers follow.
        EXPECT_EQ(PayFileBytes(V).substr(0, std::strlen(expected)), expected);
    }
    V[0] = 0.5;
    V[1] = -3;
    EXPECT_EQ(PayFileBytes(V).substr(0, 28), "tolvane  0.500000 -3.000000 ");
}

// A pay file is the same bytes whatever the user's locale, and is read back the same.
TEST_F(FileTest, PayFileIgnoresTheUsersLocale)
{
    // Under a German C locale printf writes 40,000000 with a comma, and strtod would end 363.2685
    // at the point and give 363. The values checked below have decimals so that such a loss would
    // show.
    GermanLocale german;
    std::copy(std::begin(workedValues), std::end(workedValues), V);
    EXPECT_EQ(File(1, dir.path("de.PT7").c_str(), 1, ask), 1);
    EXPECT_EQ(dir.read("de.PT7"), workedExample);
    ResetGlobals();
    EXPECT_EQ(File(0, dir.path("de.PT7").c_str(), 1, ask), 1);
    EXPECT_EQ(V[25], 363.2685);
    EXPECT_EQ(V[16], 36.3375);
}

TEST_F(FileTest, ShortPayFileIsReadAsFarAsItGoes)
{
    // The sevens mark the slots that reading leaves alone. A file that ends early is no error: the
    // two numbers present are stored, the rest of V keeps its values, and nothing is asked.
    for (double &v : V)
        v = 7;
    const std::string path = dir.write("short.PT7", "tolvane 1.5 2");
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
    EXPECT_EQ(V[0], 1.5);
    EXPECT_EQ(V[1], 2);
    for (int i = 2; i < 29; ++i)
        EXPECT_EQ(V[i], 7) << i;
    EXPECT_TRUE(ask.shown.empty());
}

TEST_F(FileTest, MalformedPayNumbersStopTheReading)
{
    // The first text that is no number ends the reading, and the slots from there on keep their 7.
    // The number in front of it still counts: "1.5abc" stores 1.5 before the letters stop it, and
    // "1,5" stores 1 and stops at the comma, so the 5 never reaches V[1].
    struct
    {
        const char *bytes;
        double v0, v1, v2;
    } cases[] = {
        { "tolvane 1 x 3", 1, 7, 7 },
        { "tolvane 1.5abc 3", 1.5, 7, 7 },
        { "tolvane\n\t 1\n2\r\n3", 1, 2, 3 },
        { "tolvane +4 -5 0x10", 4, -5, 16 }, // "%lf" takes a sign and hexadecimal
        { "tolvane 1e2 2.5E-1 .5", 100, 0.25, 0.5 },
        { "tolvane 1,5 2", 1, 7, 7 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        for (double &v : V)
            v = 7;
        const std::string path = dir.write("m.PT7", c.bytes);
        EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
        EXPECT_EQ(V[0], c.v0);
        EXPECT_EQ(V[1], c.v1);
        EXPECT_EQ(V[2], c.v2);
    }
}

// No value ever becomes infinite or NaN: such a number is stored as 0 and reading goes on.
TEST_F(FileTest, InfiniteOrNanNumbersAreStoredAsZero)
{
    const std::string path =
            dir.write("inf.PT7", "tolvane  inf -INFINITY nan 1e999 -1e999 nan(123) 5 1e-999");
    for (double &v : V)
        v = 7;
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
    // The words from inf to nan(123) take V[0] to V[5]. Each uses up its slot, so 5 lands in V[6]
    // and not earlier.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(V[i], 0.0) << i;
    EXPECT_EQ(V[6], 5);
    // 1e-999 is too small for a double. The test asks only that the stored value is finite, not
    // that it is zero.
    EXPECT_TRUE(std::isfinite(V[7]));
    // The file holds eight numbers, so V[8] is the first slot left untouched.
    EXPECT_EQ(V[8], 7);
}

TEST_F(FileTest, FilesOfNeitherKindAreRefused)
{
    // The magic word must match in case and stand as a word of its own: "tolvane1.5" and
    // "tolvanew2x" run on without a blank and are refused, and so is "tolvanew", which is neither
    // word.
    const char *cases[] = { "TOLVANE  1.0 ", "",
                            "   \n ",        "tolvanew2x 1",
                            "tolvane1.5 2",  "hello world",
                            "tolvanew",      "xxxxxxxxxx" };
    for (const char *bytes : cases) {
        SCOPED_TRACE(bytes);
        for (double &v : V)
            v = 7;
        // With the 7s in V and these bytes both stores are marked, so a refusal that came only
        // after something had been stored would show.
        std::memset(&TW2TransferBuffer, 'k', sizeof TW2TransferBuffer);
        ask.shown.clear();
        const std::string path = dir.write("n.PT7", bytes);
        EXPECT_EQ(File(0, path.c_str(), 1, ask), 0);
        EXPECT_EQ(ask.shown, std::vector<std::string> { "This is not a Tolvane file !" });
        EXPECT_EQ(V[0], 7);
        EXPECT_EQ(TW2TransferBuffer.Emp_Name[0], 'k');
    }
}

TEST_F(FileTest, MagicWordMayFollowWhiteSpace)
{
    const std::string path = dir.write("ws.PT7", "\n\t tolvane 3");
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
    EXPECT_EQ(V[0], 3);
}

TEST_F(FileTest, OpenErrorAsksUntilTheUserGivesUp)
{
    const std::string path = dir.path("missing.PT7");
    // Each OK opens the file once more and fails again, so two OKs and a Cancel make three
    // questions.
    ask.answers = { Answer::Ok, Answer::Ok, Answer::Cancel };
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 0);
    EXPECT_EQ(ask.shown, std::vector<std::string>(3, "Error opening file, retry ?"));
}

// A retry reads the file that has appeared since the question was asked.
TEST_F(FileTest, OpenErrorRetriedWithOkReadsTheFileOnceItIsThere)
{
    // Puts the file in place while the question is up and then answers OK, so the first open fails
    // and the retry succeeds. It would answer OK to further questions too; the single entry in
    // shown proves that none came.
    class CreatingAsker final : public Asker
    {
    public:
        explicit CreatingAsker(TempDir &d)
            : dir(d)
        {
        }
        Answer answer(const Message &message) override
        {
            shown.emplace_back(message.text);
            dir.write("late.PT7", "tolvane 9");
            return Answer::Ok;
        }
        TempDir &dir;
        std::vector<std::string> shown;
    } creating(dir);
    EXPECT_EQ(File(0, dir.path("late.PT7").c_str(), 1, creating), 1);
    EXPECT_EQ(creating.shown, std::vector<std::string> { "Error opening file, retry ?" });
    EXPECT_EQ(V[0], 9);
}

TEST_F(FileTest, DirectoriesAndPipesAreNoDocuments)
{
    std::filesystem::create_directory(dir.path("folder.PT7"));
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo(dir.path("pipe.PT7").c_str(), 0600), 0);
    for (const char *name : { "folder.PT7", "pipe.PT7" }) {
        SCOPED_TRACE(name);
        ask.shown.clear();
        // No answer is scripted, yet the question comes only once and File gives 0, so an empty
        // script counts as giving up.
        EXPECT_EQ(File(0, dir.path(name).c_str(), 1, ask), 0);
        EXPECT_EQ(ask.shown, std::vector<std::string> { "Error opening file, retry ?" });
    }
}

TEST_F(FileTest, SaveAsCancelledAtTheQuestionKeepsTheOldFile)
{
    const std::string path = dir.write("jan.pt7", "tolvane  1.000000 ");
    ask.answers = { Answer::Cancel };
    V[0] = 5;
    EXPECT_EQ(File(2, path.c_str(), 1, ask), 0);
    EXPECT_EQ(ask.shown, std::vector<std::string> { "File already exist, overwrite ?" });
    EXPECT_EQ(dir.read("jan.pt7"), "tolvane  1.000000 ");
}

TEST_F(FileTest, SaveAsConfirmedReplacesTheFile)
{
    const std::string path = dir.write("jan.pt7", "old");
    ask.answers = { Answer::Ok };
    EXPECT_EQ(File(2, path.c_str(), 1, ask), 1);
    EXPECT_EQ(ask.shown, std::vector<std::string> { "File already exist, overwrite ?" });
    EXPECT_EQ(dir.read("jan.pt7"), allZeroPayFile());
}

TEST_F(FileTest, SaveAsOfANewNameAsksNothingAndSaveReplacesWithoutAQuestion)
{
    EXPECT_EQ(File(2, dir.path("new.PT7").c_str(), 1, ask), 1);
    V[0] = 1;
    EXPECT_EQ(File(1, dir.path("new.PT7").c_str(), 1, ask), 1);
    EXPECT_TRUE(ask.shown.empty());
    EXPECT_EQ(dir.read("new.PT7").substr(0, 18), "tolvane  1.000000 ");
}

TEST_F(FileTest, SaveErrorAsksUntilTheUserGivesUp)
{
    const std::string path = dir.path("no/such/folder/x.PT7");
    // The folder stays missing, since saving creates none, so the retry fails as the first attempt
    // did.
    ask.answers = { Answer::Ok, Answer::Cancel };
    EXPECT_EQ(File(1, path.c_str(), 1, ask), 0);
    EXPECT_EQ(ask.shown, std::vector<std::string>(2, "Error saving file, retry ?"));
}

// OK at "Error saving file, retry ?" tries again and succeeds once the fault is gone; the
// overwrite question is not asked again.
TEST_F(FileTest, SaveRetriedAfterTheFaultSucceeds)
{
    // Creates the missing folder when the save question comes. An overwrite question would be
    // answered OK as well, but it would show up in shown, which is why the test compares the whole
    // list.
    class FixingAsker final : public Asker
    {
    public:
        explicit FixingAsker(TempDir &d)
            : dir(d)
        {
        }
        Answer answer(const Message &message) override
        {
            shown.emplace_back(message.text);
            if (message.text == "Error saving file, retry ?")
                std::filesystem::create_directory(dir.path("later"));
            return Answer::Ok;
        }
        TempDir &dir;
        std::vector<std::string> shown;
    } fixing(dir);
    EXPECT_EQ(File(2, dir.path("later/x.PT7").c_str(), 1, fixing), 1);
    EXPECT_EQ(fixing.shown, std::vector<std::string> { "Error saving file, retry ?" });
    EXPECT_EQ(dir.read("later/x.PT7"), allZeroPayFile());
}

TEST_F(FileTest, EmptyW2RecordIs460Characters)
{
    EXPECT_EQ(File(1, dir.path("e.PT7").c_str(), 2, ask), 1);
    // The magic word has 9 characters, and the blank behind it and the fields take the other 451.
    // Empty fields are written as blanks, so the length doesn't depend on the contents.
    EXPECT_EQ(dir.read("e.PT7"), "tolvanew2" + std::string(451, ' '));

    // Fills each field to its full width and ends it there, so that a field the reading passed
    // over would show z instead of blanks.
    std::memset(&TW2TransferBuffer, 'z', sizeof TW2TransferBuffer);
    for (const W2Field &f : W2Fields)
        W2FieldText(TW2TransferBuffer, f)[f.width] = '\0';
    // The kind passed is 1 although the file is a W-2 file; when reading, the magic word decides,
    // and the result tells which kind was found.
    EXPECT_EQ(File(0, dir.path("e.PT7").c_str(), 1, ask), 2);
    for (const W2Field &f : W2Fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(std::string(W2FieldText(TW2TransferBuffer, f)),
                  std::string(static_cast<std::size_t>(f.width), ' '));
    }
}

TEST_F(FileTest, W2FieldsTakeTheirColumns)
{
    setField(TW2TransferBuffer.Control_Number, "A17");
    setField(TW2TransferBuffer.Emp_ID_Number, "12-3456789");
    setField(TW2TransferBuffer.Emp_Name, "ACME TOOL CO");
    setField(TW2TransferBuffer.Fed_Wage, "934.50");
    setField(TW2TransferBuffer.Empe_MI, "J");
    setField(TW2TransferBuffer.Local_Tax, "12345678.90");
    const std::string bytes = W2FileBytes(TW2TransferBuffer);
    ASSERT_EQ(bytes.size(), 460u);
    // The magic word and a blank take columns 0 to 9, and Control_Number starts at 10.
    // Right-aligned fields are padded in front, as in seven blanks and A17 for a width of 10, and
    // left-aligned ones behind, as in ACME TOOL CO and 28 blanks for a width of 40.
    EXPECT_EQ(bytes.substr(0, 10), "tolvanew2 ");
    EXPECT_EQ(bytes.substr(10, 10), "       A17");
    EXPECT_EQ(bytes.substr(20, 10), "12-3456789");
    EXPECT_EQ(bytes.substr(30, 40), "ACME TOOL CO" + std::string(28, ' '));
    EXPECT_EQ(bytes.substr(246, 11), "     934.50");
    // Empe_MI is a single column, 163; the blanks on both sides belong to its empty neighbours.
    EXPECT_EQ(bytes.substr(162, 3), " J ");
    EXPECT_EQ(bytes.substr(449, 11), "12345678.90");

    // Every field's columns, padded on the side of its alignment.
    int column = 10;
    // One field at a time holds a Q. It stands in the field's first column when left-aligned and
    // in its last when right-aligned, which for Control_Number is 10 + 10 - 1 = 19. The walk needs
    // W2Fields in the order of the file, without gaps.
    for (const W2Field &f : W2Fields) {
        SCOPED_TRACE(f.name);
        std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
        setField(W2FieldText(TW2TransferBuffer, f), "Q");
        const std::string one = W2FileBytes(TW2TransferBuffer);
        const std::size_t expected =
                static_cast<std::size_t>(f.leftAligned ? column : column + f.width - 1);
        EXPECT_EQ(one.find('Q'), expected);
        column += f.width;
    }
    // The widths add up to 450, so the last field ends where the record does; a changed width in
    // W2Fields breaks the file format and fails here.
    EXPECT_EQ(column, 460);
}

TEST_F(FileTest, W2FieldsComeBackWithTheirFillerSpaces)
{
    setField(TW2TransferBuffer.Control_Number, "A17");
    setField(TW2TransferBuffer.Emp_Name, std::string(40, 'N').c_str());
    setField(TW2TransferBuffer.Empe_City, "DAYTON");
    setField(TW2TransferBuffer.Empe_MI, "J");
    EXPECT_EQ(File(1, dir.path("w2.PT7").c_str(), 2, ask), 1);
    const std::string first = dir.read("w2.PT7");

    std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
    EXPECT_EQ(File(0, dir.path("w2.PT7").c_str(), 1, ask), 2);
    EXPECT_STREQ(TW2TransferBuffer.Control_Number, "       A17");
    EXPECT_EQ(std::string(TW2TransferBuffer.Emp_Name), std::string(40, 'N'));
    EXPECT_STREQ(TW2TransferBuffer.Empe_City, "DAYTON         ");
    EXPECT_STREQ(TW2TransferBuffer.Empe_MI, "J");

    // The fields now hold their padding too. Texts of full width get no more blanks, so saving
    // what was read gives the same bytes again and files don't change from one save to the next.
    EXPECT_EQ(File(1, dir.path("w2.PT7").c_str(), 2, ask), 1);
    EXPECT_EQ(dir.read("w2.PT7"), first);
}

// Document texts are Windows-1252, one byte a character.
TEST_F(FileTest, W2TextsAreEightBit)
{
    // In Windows-1252 these two bytes are an accented E and the euro sign. UTF-8 would need two
    // and three bytes for them and would push the later columns out of place.
    setField(TW2TransferBuffer.Emp_Name, "CAF\xC9 \x80");
    EXPECT_EQ(File(1, dir.path("c.PT7").c_str(), 2, ask), 1);
    EXPECT_EQ(dir.read("c.PT7").substr(30, 7), "CAF\xC9 \x80 ");
    std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
    EXPECT_EQ(File(0, dir.path("c.PT7").c_str(), 1, ask), 2);
    EXPECT_EQ(std::string(TW2TransferBuffer.Emp_Name).substr(0, 6), "CAF\xC9 \x80");
}

TEST_F(FileTest, ShortW2FileKeepsTheFieldsBehindItsEnd)
{
    std::memset(&TW2TransferBuffer, 'o', sizeof TW2TransferBuffer);
    for (const W2Field &f : W2Fields)
        W2FieldText(TW2TransferBuffer, f)[f.width] = '\0';
    // The magic word, its blank, Control_Number whole and three characters of Emp_ID_Number.
    const std::string path = dir.write("s.PT7", "tolvanew2 0123456789abc");
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 2);
    EXPECT_STREQ(TW2TransferBuffer.Control_Number, "0123456789");
    // A field cut by the end of the file takes the three characters there are and keeps its other
    // seven; it is neither padded nor cleared.
    EXPECT_STREQ(TW2TransferBuffer.Emp_ID_Number, "abcooooooo");
    EXPECT_EQ(std::string(TW2TransferBuffer.Emp_Name), std::string(40, 'o'));
    EXPECT_TRUE(ask.shown.empty());

    // Nothing behind the magic word at all.
    EXPECT_EQ(File(0, dir.write("t.PT7", "tolvanew2").c_str(), 1, ask), 2);
    // With no column to read, the fields still hold what the previous file put there, and the
    // result is 2 all the same.
    EXPECT_STREQ(TW2TransferBuffer.Control_Number, "0123456789");
}

TEST_F(FileTest, W2SaveWritesItsListFileBeside)
{
    setList({ "JAN.PT7", "FEB.PT7" });
    EXPECT_EQ(File(1, dir.path("smith.PT7").c_str(), 2, ask), 1);
    EXPECT_EQ(dir.read("smith.pfl"), "JAN.PT7 FEB.PT7 ");
    // A blank follows each name, the last one too: two names of 7 characters make 2 * 8 = 16
    // bytes.
    EXPECT_EQ(dir.read("smith.pfl").size(), 16u);

    setList({});
    EXPECT_EQ(File(1, dir.path("empty.PT7").c_str(), 2, ask), 1);
    EXPECT_EQ(dir.read("empty.pfl"), "");
}

TEST_F(FileTest, ListFileHoldsAtMost99Entries)
{
    // All of the hundred entries are filled, F0 to F99, and no empty one ends the list early. The
    // save itself has to stop after the 99th, F98.
    std::memset(&FLDB, 0, sizeof FLDB);
    for (int k = 0; k < 100; ++k)
        std::snprintf(FLDB.FileList[k], 81, "F%d.PT7", k);
    EXPECT_EQ(File(1, dir.path("h.PT7").c_str(), 2, ask), 1);
    const std::string list = dir.read("h.pfl");
    EXPECT_NE(list.find("F98.PT7 "), std::string::npos);
    EXPECT_EQ(list.find("F99.PT7"), std::string::npos);
    EXPECT_EQ(list.substr(list.size() - 8), "F98.PT7 ");
}

// A list file that holds names a list cannot keep is read as far as it can be, and says so
// before the form shows; one the list holds whole says nothing.
TEST_F(FileTest, AListFileWithNamesAListCannotKeepIsReported)
{
    setList({});
    ASSERT_EQ(File(1, dir.path("w.PT7").c_str(), 2, ask), 1);
    std::string many;
    for (int k = 0; k < 100; ++k)
        many += "F" + std::to_string(k) + ".PT7 ";
    const std::string cut =
            "w.pfl holds names that a list cannot keep; only the first 99 were read.";
    // What fits is kept in the reported cases too: a name of 81 bytes is left out, while A.PT7 and
    // B.PT7 around it stay, which makes 2. Exactly 99 names, or one of exactly 80 bytes, fit whole
    // and say nothing.
    const struct
    {
        const char *what;
        std::string bytes;
        std::size_t listed;
        bool reported;
    } cases[] = {
        { "99 names", many.substr(0, many.find("F99.PT7")), 99, false },
        { "100 names", many, 99, true },
        { "a name over 80 bytes", "A.PT7 " + std::string(81, 'x') + " B.PT7", 2, true },
        { "a name of 80 bytes", std::string(80, 'x'), 1, false },
        { "a word beginning with NUL", std::string("A.PT7 \0x B.PT7", 15), 2, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("w.pfl", c.bytes);
        ask.shown.clear();
        ask.files.clear();
        // The report doesn't make the read fail; the document is loaded and the result stays 2.
        EXPECT_EQ(File(0, dir.path("w.PT7").c_str(), 1, ask), 2);
        EXPECT_EQ(listNames().size(), c.listed);
        EXPECT_EQ(ask.shown,
                  c.reported ? std::vector<std::string> { cut } : std::vector<std::string> {});
        if (c.reported) {
            // The message is about the list file, so it names that file and not the document being
            // opened.
            EXPECT_EQ(ask.files, std::vector<std::string> { dir.path("w.pfl") });
        }
    }
}

// A W-2 save writes over a list file of its own at once, asks before it writes over any
// other, and never writes over a document.
TEST_F(FileTest, AListFileThatIsNotTheDocumentsOwnIsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string w2 = W2FileBytes(TW2TransferBuffer);
    // smith.95 and smith.96 share smith.pfl: smith.95's list is there.
    setList({ "JAN95.PT7" });
    ASSERT_EQ(File(1, dir.path("smith.95").c_str(), 2, ask), 1);
    EXPECT_TRUE(ask.shown.empty()) << "a list file of its own is written without a question";
    ASSERT_EQ(File(1, dir.path("smith.95").c_str(), 2, ask), 1);
    EXPECT_TRUE(ask.shown.empty());

    // A document that never read smith.pfl: No saves nothing at all.
    FLDBOrigin = ListFileOrigin {};
    // With an empty FLDBOrigin the list belongs to no file, although smith.pfl lies just where
    // this document's list will go.
    setList({ "JAN96.PT7" });
    ask.answers = { Answer::Cancel };
    EXPECT_EQ(File(1, dir.path("smith.96").c_str(), 2, ask), 0);
    EXPECT_EQ(ask.shown, std::vector<std::string> { MsgFileExists });
    EXPECT_EQ(ask.files, std::vector<std::string> { dir.path("smith.pfl") });
    EXPECT_EQ(dir.read("smith.pfl"), "JAN95.PT7 ");
    EXPECT_FALSE(dir.exists("smith.96"));

    // OK writes both, and the list file is its own from then on.
    ask.answers = { Answer::Ok };
    EXPECT_EQ(File(1, dir.path("smith.96").c_str(), 2, ask), 1);
    EXPECT_EQ(dir.read("smith.pfl"), "JAN96.PT7 ");
    EXPECT_EQ(dir.read("smith.96"), w2);
    ask.shown.clear();
    EXPECT_EQ(File(1, dir.path("smith.96").c_str(), 2, ask), 1);
    EXPECT_TRUE(ask.shown.empty());

    // The same file changed in place by someone else since (same device and inode) is no
    // longer the list's own.
    {
        // Truncating and rewriting keeps the inode, while the size goes from the 10 bytes of
        // "JAN96.PT7 " to 11. Comparing device and inode alone would take the file for the list's
        // own and lose the edit.
        std::ofstream edit(dir.path("smith.pfl"), std::ios::binary | std::ios::trunc);
        edit << "EDITED.PT7 ";
    }
    ask.shown.clear();
    ask.answers = { Answer::Cancel };
    EXPECT_EQ(File(1, dir.path("smith.96").c_str(), 2, ask), 0);
    EXPECT_EQ(ask.shown, std::vector<std::string> { MsgFileExists });
    EXPECT_EQ(dir.read("smith.pfl"), "EDITED.PT7 ");

    // Reading a W-2 file makes its list file the list's own.
    ask.shown.clear();
    FLDBOrigin = ListFileOrigin {};
    ASSERT_EQ(File(0, dir.path("smith.96").c_str(), 1, ask), 2);
    EXPECT_EQ(File(1, dir.path("smith.96").c_str(), 2, ask), 1);
    EXPECT_TRUE(ask.shown.empty());

    // A list file that is a pay file or a W-2 file is never written, whatever the origin.
    for (const char *magic : { "tolvane  40.000000 ", "tolvanew2 x" }) {
        SCOPED_TRACE(magic);
        // Making the file the list's own would normally spare the question. The look at its magic
        // word must therefore not depend on the origin, and the OK scripted below must not get
        // past it either.
        OwnListFile(dir.write("bonus.pfl", magic));
        ask.shown.clear();
        ask.answers = { Answer::Ok };
        EXPECT_EQ(File(2, dir.path("bonus.W2").c_str(), 2, ask), 0);
        EXPECT_EQ(ask.shown,
                  std::vector<std::string> {
                          "bonus.pfl is a Tolvane document; the list was not saved." });
        EXPECT_EQ(dir.read("bonus.pfl"), magic);
        // The document is not written when its list can't be, so no W-2 file appears beside a list
        // that isn't its own.
        EXPECT_FALSE(dir.exists("bonus.W2"));
    }
}

TEST_F(FileTest, ReadingAW2FileReplacesTheListWithItsListFile)
{
    // The longer list is read first and the shorter one after it, so the names D to H would show
    // up if reading didn't clear the old entries.
    setList({ "A", "B", "C", "D", "E", "F", "G", "H" });
    EXPECT_EQ(File(1, dir.path("eight.PT7").c_str(), 2, ask), 1);
    setList({ "X.PT7", "Y.PT7", "Z.PT7" });
    EXPECT_EQ(File(1, dir.path("three.PT7").c_str(), 2, ask), 1);

    EXPECT_EQ(File(0, dir.path("eight.PT7").c_str(), 1, ask), 2);
    EXPECT_EQ(listNames().size(), 8u);
    EXPECT_EQ(File(0, dir.path("three.PT7").c_str(), 1, ask), 2);
    EXPECT_EQ(listNames(), (std::vector<std::string> { "X.PT7", "Y.PT7", "Z.PT7" }));
}

TEST_F(FileTest, MissingListFileLeavesTheListAsItWas)
{
    EXPECT_EQ(File(1, dir.path("nolist.PT7").c_str(), 2, ask), 1);
    // Only the list file goes; the W-2 file stays readable. Without a list file the list in memory
    // is kept, whereas one without a word empties it.
    std::filesystem::remove(dir.path("nolist.pfl"));
    setList({ "KEEP.PT7" });
    EXPECT_EQ(File(0, dir.path("nolist.PT7").c_str(), 1, ask), 2);
    EXPECT_EQ(listNames(), std::vector<std::string> { "KEEP.PT7" });
    EXPECT_TRUE(ask.shown.empty());
}

TEST_F(FileTest, ListFileReadsAtMost99WordsAndSkipsOverlongOnes)
{
    EXPECT_EQ(File(1, dir.path("big.PT7").c_str(), 2, ask), 1);
    // This first word is one byte over the limit of 80. It is skipped and doesn't count towards
    // the 99 names, so the list runs from N0 to N98. Tabs and double blanks alternate as
    // separators.
    std::string words = std::string(81, 'L') + " \n";
    for (int k = 0; k < 120; ++k)
        words += "N" + std::to_string(k) + (k % 2 ? "\t" : "  ");
    dir.write("big.pfl", words);
    EXPECT_EQ(File(0, dir.path("big.PT7").c_str(), 1, ask), 2);
    const std::vector<std::string> names = listNames();
    ASSERT_EQ(names.size(), 99u);
    EXPECT_EQ(names.front(), "N0");
    EXPECT_EQ(names.back(), "N98");

    // 80 bytes is the longest name kept. The overlong word between the two names is dropped whole,
    // not cut to 80 or split into pieces.
    dir.write("big.pfl", std::string(80, 'M') + " " + std::string(200, 'L') + " end");
    EXPECT_EQ(File(0, dir.path("big.PT7").c_str(), 1, ask), 2);
    EXPECT_EQ(listNames(), (std::vector<std::string> { std::string(80, 'M'), "end" }));

    dir.write("big.pfl", "   ");
    EXPECT_EQ(File(0, dir.path("big.PT7").c_str(), 1, ask), 2);
    EXPECT_TRUE(listNames().empty());
}

TEST_F(FileTest, ListFileNameReplacesTheExtension)
{
    // Only the last extension is replaced, and a dot in a folder's name is none: "/dir.d/noext"
    // just gets .pfl added. A name that already ends in .pfl, in either case of letters, gets a
    // second one; otherwise x.pfl would be its own list file and the list would land on the
    // document.
    struct
    {
        const char *w2;
        const char *list;
    } cases[] = {
        { "/pay/SMITH.PT7", "/pay/SMITH.pfl" },
        { "/PAY/Smith.w2", "/PAY/Smith.pfl" },
        { "jan.a", "jan.pfl" },
        { "noext", "noext.pfl" },
        { "/dir.d/noext", "/dir.d/noext.pfl" },
        { "trailing.", "trailing.pfl" },
        { "x.PFL", "x.PFL.pfl" },
        { "x.pfl", "x.pfl.pfl" },
        { "x.Pfl", "x.Pfl.pfl" },
        { "a.b.c", "a.b.pfl" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.w2);
        EXPECT_EQ(ListFileName(c.w2), c.list);
    }
}

// A W-2 file named like a list file keeps its own list apart.
TEST_F(FileTest, W2FileWithThePflExtensionHasItsOwnListFile)
{
    setList({ "JAN.PT7" });
    EXPECT_EQ(File(1, dir.path("X.PFL").c_str(), 2, ask), 1);
    EXPECT_EQ(dir.read("X.PFL").substr(0, 10), "tolvanew2 ");
    EXPECT_EQ(dir.read("X.PFL.pfl"), "JAN.PT7 ");
}

// A failed list file is reported, and the old W-2 file stays with the old list.
TEST_F(FileTest, W2SaveWhoseListCannotBeWrittenIsReportedAndKeepsTheOldFiles)
{
    const std::string path = dir.write("w.PT7", "old w2");
    // A folder under the list's name keeps the list from being written. The scripted OK retries
    // and meets the same folder, which makes two questions before the Cancel.
    std::filesystem::create_directory(dir.path("w.pfl"));
    ask.answers = { Answer::Ok, Answer::Cancel };
    EXPECT_EQ(File(1, path.c_str(), 2, ask), 0);
    EXPECT_EQ(ask.shown, std::vector<std::string>(2, "Error saving file, retry ?"));
    EXPECT_EQ(dir.read("w.PT7"), "old w2");
    // Nothing else may be left in the directory, such as a partly written file from either
    // attempt.
    EXPECT_EQ(dir.names(), (std::vector<std::string> { "w.PT7", "w.pfl" }));
}

// Paths have no length limit on this host.
TEST_F(FileTest, LongPathsAreWrittenAndRead)
{
    // No single name passes the usual limit of 255 bytes; only the whole path is long. Six folders
    // of 61 characters with their slashes and a last part of 125 make 491, and the root brings it
    // over 500.
    std::string deep = dir.root();
    for (int k = 0; k < 6; ++k) {
        deep += "/" + std::string(60, static_cast<char>('a' + k));
        std::filesystem::create_directory(deep);
    }
    const std::string path = deep + "/" + std::string(120, 'p') + ".PT7";
    ASSERT_GT(path.size(), 500u);
    V[0] = 40;
    EXPECT_EQ(File(2, path.c_str(), 1, ask), 1);
    V[0] = 0;
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
    EXPECT_EQ(V[0], 40);
    setList({ "A.PT7" });
    // A name without an extension, so its list goes to w2.pfl in the same deep folder; this tries
    // the long path for the list file as well.
    EXPECT_EQ(File(2, (deep + "/w2").c_str(), 2, ask), 1);
    setList({});
    EXPECT_EQ(File(0, (deep + "/w2").c_str(), 1, ask), 2);
    EXPECT_EQ(listNames(), std::vector<std::string> { "A.PT7" });
    EXPECT_TRUE(ask.shown.empty());
}

TEST_F(FileTest, ReadPayFileLeavesW2FilesUnread)
{
    setField(TW2TransferBuffer.Emp_Name, "W2");
    setList({ "JAN.PT7" });
    EXPECT_EQ(File(1, dir.path("w.PT7").c_str(), 2, ask), 1);
    std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
    setList({ "OTHER.PT7" });
    // The result still tells the kind found, 2, but neither the cleared buffer nor the list in
    // memory takes anything from w.PT7 or w.pfl.
    EXPECT_EQ(ReadPayFile(dir.path("w.PT7").c_str(), ask), 2);
    EXPECT_STREQ(TW2TransferBuffer.Emp_Name, "");
    EXPECT_EQ(listNames(), std::vector<std::string> { "OTHER.PT7" });
    EXPECT_TRUE(ask.shown.empty());
}

TEST_F(FileTest, UnknownOptionsAndKindsWriteNothing)
{
    // An option of 3, or a kind of 3 when saving, gives the same 0 as a save that failed, and no
    // file is created.
    EXPECT_EQ(File(3, dir.path("x").c_str(), 1, ask), 0);
    EXPECT_EQ(File(1, dir.path("x").c_str(), 3, ask), 0);
    EXPECT_FALSE(dir.exists("x"));
}

} // namespace

// Every message about a file names it and gives the system's reason, in English whatever the
// user's locale.
TEST_F(FileTest, MessagesNameTheFileAndTheReason)
{
    // The system's error texts can be translated with the locale, so the English reasons expected
    // below would fail if they simply followed it.
    GermanLocale german;
    const std::string missingFolder = dir.path("gone/jan.PT7");
    const std::string folder = dir.path("folder.PT7");
    std::filesystem::create_directory(folder);
    const std::string fifo = dir.path("pipe.PT7");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string full = dir.path("full.PT7");
    // The part in parentheses is the system's own text for an error. A folder or pipe that is to
    // be read has none: opening a folder for reading succeeds on Linux, so the refusal has to come
    // from the type of the file.
    const struct
    {
        const char *what;
        int option;
        std::string path;
        std::string text;
        std::string reason;
    } cases[] = {
        { "open of a missing file", 0, dir.path("none.PT7"), MsgOpenError,
          "the file does not exist (No such file or directory)" },
        { "open of a folder", 0, folder, MsgOpenError, "it is a folder" },
        { "open of a pipe", 0, fifo, MsgOpenError, "it is not a regular file" },
        { "save into a missing folder", 1, missingFolder, MsgSaveError,
          "its folder does not exist (No such file or directory)" },
        { "save onto a folder", 1, folder, MsgSaveError, "it is a folder (Is a directory)" },
        { "save onto a full disk", 1, full, MsgSaveError,
          "the disk is full (No space left on device)" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ask.shown.clear();
        ask.files.clear();
        ask.reasons.clear();
        ask.answers = { Answer::Cancel };
        // Only full.PT7 gets the small limit, which makes its save end as on a full disk. The
        // setting outlives the call, so it goes back to -1, no limit, right after File and before
        // the checks; otherwise later saves would fail too.
        setSaveSpaceForTesting(c.path == full ? 5 : -1);
        EXPECT_EQ(File(c.option, c.path.c_str(), 1, ask), 0);
        setSaveSpaceForTesting(-1);
        EXPECT_EQ(ask.shown, std::vector<std::string> { c.text });
        // The message carries the path as it was passed to File, also when the fault lies with its
        // folder and not with the file.
        EXPECT_EQ(ask.files, std::vector<std::string> { c.path });
        EXPECT_EQ(ask.reasons, std::vector<std::string> { c.reason });
    }
}
