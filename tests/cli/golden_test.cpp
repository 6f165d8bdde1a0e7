/*
 * Replays a table of known paychecks and W-2 sets through the calc and w2 commands. Each table row
 * becomes a command line, and the expected output is put together from the row's own texts, so any
 * difference in a digit, label or order fails. Pay files are compared byte for byte.
 */
#include <string>
#include <vector>

#include "tests/cli/run.h"
#include "tests/core/golden.h"
#include "tests/core/support.h"

namespace {

// Paired by index with the prompts of a paycheck, so the order here must stay the order used
// there.
const char *const promptOptions[3] = { "--other-pay", "--holiday-worked", "--double-time" };

// Every paycheck of the golden table computed by calc: its twelve result lines and the pay
// file its --write saves, byte for byte.
TEST(CliGolden, EveryPaycheckPrintsItsResultsAndWritesItsPayFile)
{
    TempDir dir;
    const std::vector<GoldenPaycheck> paychecks = GoldenPaychecks();
    // An empty table would pass the loop below without checking anything.
    ASSERT_FALSE(paychecks.empty());
    for (const GoldenPaycheck &p : paychecks) {
        SCOPED_TRACE(p.name + ": " + p.why);
        std::vector<std::string> command { "calc" };
        // A prompt without an answer adds no option, which leaves it at its starting value.
        for (std::size_t k = 0; k < 3; ++k)
            if (p.prompts[k])
                command.insert(command.end(), { promptOptions[k], *p.prompts[k] });
        const std::string out = p.name + ".PT7";
        command.insert(command.end(), { "--write", out });
        // A paycheck without input texts starts from a pay file instead, as calc takes one or the
        // other.
        if (p.inputs.empty()) {
            dir.write("given.PT7", GoldenPayFileBytes(p.given));
            command.insert(command.end(), { "--file", "given.PT7" });
        } else {
            command.insert(command.end(), p.inputs.begin(), p.inputs.end());
        }
        const CliRun run = runCli(command, dir.root());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::string expected;
        // A row with fewer than twelve results gives a shorter expected text, which then fails the
        // comparison.
        for (std::size_t j = 0; j < 12 && j < p.results.size(); ++j)
            expected += std::string(GoldenResultLabels[j]) + "\t" + p.results[j] + "\n";
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(dir.read(out), GoldenPayFileBytes(p.payfile));
    }
}

// Every set of golden pay files summed by w2: the ten boxes.
TEST(CliGolden, EveryW2SetPrintsItsBoxes)
{
    TempDir dir;
    // The files come straight from the table, not from calc, so a fault in calc cannot disturb the
    // sums.
    for (const GoldenPaycheck &p : GoldenPaychecks())
        dir.write(p.name + ".PT7", GoldenPayFileBytes(p.payfile));
    const std::vector<GoldenW2> sets = GoldenW2Totals();
    ASSERT_FALSE(sets.empty());
    for (const GoldenW2 &set : sets) {
        SCOPED_TRACE(set.name + ": " + set.why);
        std::vector<std::string> command { "w2" };
        // A set lists paychecks by name; the extension is added to match the files written above.
        for (const std::string &file : set.files)
            command.push_back(file + ".PT7");
        const CliRun run = runCli(command, dir.root());
        EXPECT_EQ(run.status, 0) << run.err;
        std::string expected;
        for (std::size_t k = 0; k < 10 && k < set.boxes.size(); ++k)
            expected += std::string(GoldenBoxNames[k]) + "\t" + set.boxes[k] + "\n";
        EXPECT_EQ(run.out, expected);
    }
}

} // namespace
