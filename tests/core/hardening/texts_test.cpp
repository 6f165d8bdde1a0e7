/*
 * Feeds typed texts through the allowance slot of the main dialog buffer: UpdateVariables reads
 * the text, UpdateBuffer writes it back into the same slot, and the result is compared with the
 * text to be shown.
 */
#include <cstring>

#include "tests/core/support.h"

#include "core/calc/update.h"
#include "core/include/global.h"

namespace {

struct TypedAllowanceCase
{
    const char *name;
    const char *typed;
    const char *shown;
};

// Texts a user can type into the allowance slot, read and shown again.
constexpr TypedAllowanceCase typedAllowances[] = {
    { "a negative zero shows no sign", "-0", "0" },
    { "a negative zero with decimals shows no sign", "-0.00", "0" },
    { "a negative fraction deducts nothing", "-0.5", "0" },
    { "a plain zero", "0", "0" },
    { "a fraction shows its whole part", "9.5", "9" },
};

} // namespace

TEST_F(CoreTest, TypedAllowancesShowAnUnsignedCount)
{
    for (const TypedAllowanceCase &c : typedAllowances) {
        SCOPED_TRACE(c.name);
        // Overwrites slot 7 afresh, so no row depends on the text the row before left there.
        std::strcpy(TMainDlgTransferBuffer.Edit[7], c.typed);
        UpdateVariables(0);
        UpdateBuffer(0);
        EXPECT_STREQ(TMainDlgTransferBuffer.Edit[7], c.shown);
    }
}
