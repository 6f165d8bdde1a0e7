#include "tests/soak/soak.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

namespace {

// The session's length: TOLVANE_SOAK_COMMANDS when set, else ten thousand commands.
int sessionLength()
{
    const char *text = std::getenv("TOLVANE_SOAK_COMMANDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 10000;
}

} // namespace

// New pay and W-2 documents, typing, Pay Calculation with its prompts answered or cancelled,
// Save, Save As, Open of what was saved, closing, the ten-document limit, W2 Calculation over
// a changing list and printing to PDF, in rounds of a thousand commands: every command is
// checked as it runs (see Soak), and every kind of command has run.
TEST(Soak, ALongSessionKeepsEveryDocumentWhole)
{
    const int total = sessionLength();
    Soak soak;
    for (int done = 0; done < total; done += 1000)
        soak.runRound(std::min(1000, total - done));

    for (const std::string &failure : soak.failures())
        ADD_FAILURE() << failure;
    const Soak::Counts &c = soak.counts();
    EXPECT_GE(c.commands, total);
    const std::pair<const char *, long> ran[] = {
        { "typed", c.typed },
        { "new documents", c.newDocuments },
        { "limit reached", c.limitReached },
        { "pay calculations", c.payCalculations },
        { "saved", c.saved },
        { "saves declined", c.saveDeclined },
        { "opened", c.opened },
        { "closed", c.closed },
        { "W2 calculations", c.w2Calculations },
        { "W2 calculations cancelled", c.w2Cancelled },
        { "W2 calculations summed", c.w2Summed },
        { "W2 calculations declined at the check", c.w2Declined },
        { "printed", c.printed },
        { "arranged", c.arranged },
    };
    for (const auto &[what, count] : ran)
        EXPECT_GT(count, 0) << what;
    std::printf("%ld commands: %ld typed, %ld new, %ld at the limit, %ld pay calculations, "
                "%ld saved, %ld saves declined, %ld opened, %ld closed, %ld W2 calculations "
                "(%ld cancelled, %ld summed, %ld declined at the check), %ld prints, "
                "%ld arranged\n",
                c.commands, c.typed, c.newDocuments, c.limitReached, c.payCalculations, c.saved,
                c.saveDeclined, c.opened, c.closed, c.w2Calculations, c.w2Cancelled, c.w2Summed,
                c.w2Declined, c.printed, c.arranged);
}
