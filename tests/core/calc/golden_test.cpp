#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calc/calc.h"
#include "core/calc/paycalc.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "tests/core/golden.h"
#include "tests/core/support.h"

namespace {

// What one golden paycheck gave here.
struct Paycheck
{
    std::vector<std::string> bits;
    std::vector<std::string> results;
    std::string payfile;
};

// Pay Calculation on a new worksheet typed with the inputs, or on one opened from the given
// pay file, with the prompts answered as the paycheck says; then Save As. V does not change
// after Calc: its bits are taken once Pay Calculation is done.
Paycheck compute(const GoldenPaycheck &p, const TempDir &dir, Asker &ask)
{
    ResetGlobals();
    StarredInputs starred {};
    if (p.inputs.empty()) {
        const std::string path = dir.write("given.PT7", GoldenPayFileBytes(p.given));
        EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
        UpdateBuffer(2);
        NoteStarredInputs(starred);
    } else {
        for (std::size_t i = 0; i < 14; ++i) {
            std::memset(TMainDlgTransferBuffer.Edit[i], 0, 10);
            std::strncpy(TMainDlgTransferBuffer.Edit[i], p.inputs[i].c_str(), 9);
        }
        for (char(&slot)[10] : TMainDlgTransferBuffer.Static)
            std::strcpy(slot, "0.00");
    }
    UpdateVariables(0);
    KeepStarredInputs(starred);
    // The prompts the golden paycheck answers, in the order Other Pay, Holiday Hours, Double
    // Time Hours; Pay Calculation decides which it asks.
    PayCalculation([&](const PayPrompt &prompt, const std::string &) {
        const int k = prompt.index == OtherPayPrompt.index       ? 0
                : prompt.index == HolidayHoursWorkedPrompt.index ? 1
                                                                 : 2;
        return p.prompts[static_cast<std::size_t>(k)];
    });

    Paycheck c;
    for (double v : V)
        c.bits.push_back(GoldenBits(v));
    for (const char(&slot)[10] : TMainDlgTransferBuffer.Static)
        c.results.emplace_back(slot, strnlen(slot, 10));
    UpdateVariables(0);
    KeepStarredInputs(starred);
    c.payfile = PayFileBytes(V);
    return c;
}

class GoldenTest : public CoreTest
{
protected:
    void expectEveryPaycheck()
    {
        const std::vector<GoldenPaycheck> paychecks = GoldenPaychecks();
        ASSERT_FALSE(paychecks.empty());
        for (const GoldenPaycheck &p : paychecks) {
            SCOPED_TRACE(p.name + ": " + p.why);
            const Paycheck c = compute(p, dir, ask);
            // Each pay variable on its own, so that a failure names the ones that moved.
            ASSERT_EQ(c.bits.size(), p.bits.size());
            for (std::size_t i = 0; i < c.bits.size(); ++i)
                EXPECT_EQ(c.bits[i], p.bits[i]) << "V[" << i << "]";
            EXPECT_EQ(c.results, p.results);
            EXPECT_EQ(c.payfile, GoldenPayFileBytes(p.payfile));
        }
        EXPECT_TRUE(ask.shown.empty());
    }
};

// Every paycheck of the golden table: every pay variable to the bit after Calc, the twelve
// result texts and the pay file's bytes.
TEST_F(GoldenTest, EveryPaycheckGivesItsBitsTextsAndPayFile)
{
    expectEveryPaycheck();
}

// The same bits, texts and bytes whatever the user's locale.
TEST_F(GoldenTest, EveryPaycheckIsTheSameUnderAGermanLocale)
{
    GermanLocale german;
    expectEveryPaycheck();
}

// Every set of golden pay files summed as W2 Calculation sums its list: the six totals to
// the bit and the ten money boxes' texts.
TEST_F(GoldenTest, EveryW2SetGivesItsTotalsAndBoxes)
{
    for (const GoldenPaycheck &p : GoldenPaychecks())
        dir.write(p.name + ".PT7", GoldenPayFileBytes(p.payfile));
    const std::vector<GoldenW2> sets = GoldenW2Totals();
    ASSERT_FALSE(sets.empty());
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.root());
    for (const GoldenW2 &set : sets) {
        SCOPED_TRACE(set.name + ": " + set.why);
        ResetGlobals();
        ASSERT_LE(set.files.size(), 99u);
        for (std::size_t k = 0; k < set.files.size(); ++k)
            std::strncpy(FLDB.FileList[k], (set.files[k] + ".PT7").c_str(), 80);
        CalcW2(ask);
        EXPECT_EQ((std::vector<std::string> { GoldenBits(TGross), GoldenBits(TIncomeTax),
                                              GoldenBits(TFICA), GoldenBits(TMED),
                                              GoldenBits(TStateTax), GoldenBits(TLocalTax) }),
                  set.totals);
        WriteW2Totals();
        const TTransferBuffer3 &w = TW2TransferBuffer;
        std::vector<std::string> boxes;
        for (const char *box : { w.Fed_Wage, w.Fed_Tax, w.SS_Wage, w.SS_Tax, w.Med_Wage, w.Med_Tax,
                                 w.State_Wages, w.State_Tax, w.Local_Wages, w.Local_Tax })
            boxes.emplace_back(box, strnlen(box, 12));
        EXPECT_EQ(boxes, set.boxes);
    }
    std::filesystem::current_path(old);
    EXPECT_TRUE(ask.shown.empty());
}

} // namespace
