/*
 * Checks which menu commands are enabled, as MenuEnabled answers from a global table of eleven
 * rows that SetMenuArray changes. Ids without a row get a fixed answer, which SetMenuArray cannot
 * alter.
 */
#include "core/documents/commandenabling.h"

#include <gtest/gtest.h>

namespace {

struct EnabledCase
{
    int id;
    bool enabled;
};

// The table outlives a test, so it is reset on both sides: no test inherits changed flags or
// passes them on.
class MenuArrayTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetMenuArray(); }
    void TearDown() override { ResetMenuArray(); }
};

} // namespace

TEST_F(MenuArrayTest, AtStartOnlyTheDocumentCommandsAreDisabled)
{
    // 105, 410, 420, 999 and the ids from 24361 to 24364 have no row; some of them are enabled all
    // the same.
    constexpr EnabledCase cases[] = {
        { 100, true },   { 105, true },   { 110, true },   { 120, false }, { 130, false },
        { 140, false },  { 145, true },   { 150, true },   { 300, false }, { 310, false },
        { 400, true },   { 410, false },  { 420, false },  { 430, true },  { 24361, true },
        { 24362, true }, { 24363, true }, { 24364, true }, { 999, false },
    };
    for (const EnabledCase &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MenuEnabled(c.id), c.enabled);
    }
}

TEST_F(MenuArrayTest, RowsKeepTheirOrder)
{
    // Row 310 comes last, out of numeric order.
    constexpr short ids[11] = { 100, 110, 120, 130, 140, 145, 150, 300, 400, 430, 310 };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(MENUID_MENUENABLEFLAG[i].Id, ids[i]);
}

TEST_F(MenuArrayTest, SetMenuArrayChangesOnlyItsRow)
{
    SetMenuArray(300, 1);
    EXPECT_TRUE(MenuEnabled(300));
    EXPECT_FALSE(MenuEnabled(310));
    SetMenuArray(100, 0);
    EXPECT_FALSE(MenuEnabled(100));
    EXPECT_TRUE(MenuEnabled(110));
}

TEST_F(MenuArrayTest, IdWithoutRowLeavesTheTableUnchanged)
{
    MenuEnableRow before[11];
    std::copy(std::begin(MENUID_MENUENABLEFLAG), std::end(MENUID_MENUENABLEFLAG), before);
    // None of these ids has a row.
    for (int id : { 105, 410, 24361, 0, -1 })
        SetMenuArray(id, 1);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(MENUID_MENUENABLEFLAG[i].Id, before[i].Id);
        EXPECT_EQ(MENUID_MENUENABLEFLAG[i].Flag, before[i].Flag);
    }
    EXPECT_FALSE(MenuEnabled(410));
}
