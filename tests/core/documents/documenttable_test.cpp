/*
 * Drives the table of open documents through registration, release, lookup and the keeping of pay
 * values, and checks the global state that goes with it: the entries of WP, the flags FO_PAY and
 * FO_W2, and the menu commands. Documents enter through the fixture's open(), which takes the
 * first free entry, and leave through ReleaseDocument, which finds them by their dialog pointer.
 * This state is global, so the fixture resets it around each test. Pay values travel between the
 * shared array V and an entry's own store through StorePayValues and LoadPayValues.
 */
#include "core/documents/documenttable.h"

#include <gtest/gtest.h>

#include "core/documents/commandenabling.h"
#include "core/include/global.h"

namespace {

// Stand-ins for windows and dialogs: the table only compares them.
int windows[12];
int dialogs[12];

class DocumentTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGlobals();
        ResetDocuments();
    }
    void TearDown() override { ResetDocuments(); }

    // Registers document n of kind in the first free entry, as the New commands do.
    int open(int n, int kind)
    {
        // A full table makes FreeDocumentEntry give MaxDocuments, which is no entry; nothing is
        // registered then and the caller gets MaxDocuments back.
        const int entry = FreeDocumentEntry();
        if (entry < MaxDocuments)
            RegisterDocument(entry, &windows[n], &dialogs[n], kind);
        return entry;
    }

    // Commands 120, 130 and 140 are on while a document of either kind is open; 300 follows pay
    // documents alone and 310 W-2 documents alone.
    static void expectDocumentCommands(bool pay, bool w2)
    {
        EXPECT_EQ(MenuEnabled(120), pay || w2);
        EXPECT_EQ(MenuEnabled(130), pay || w2);
        EXPECT_EQ(MenuEnabled(140), pay || w2);
        EXPECT_EQ(MenuEnabled(300), pay);
        EXPECT_EQ(MenuEnabled(310), w2);
    }
};

} // namespace

TEST_F(DocumentTableTest, FirstDocumentOfAKindEnablesItsCommands)
{
    EXPECT_EQ(open(0, 1), 0);
    EXPECT_EQ(FO_PAY, 1);
    EXPECT_EQ(FO_W2, 0);
    expectDocumentCommands(true, false);
    EXPECT_EQ(open(1, 2), 1);
    expectDocumentCommands(true, true);
}

TEST_F(DocumentTableTest, SecondPayDocumentChangesNoFlag)
{
    open(0, 1);
    SetMenuArray(300, 0); // a second registration must not enable it again
    open(1, 1);
    EXPECT_FALSE(MenuEnabled(300));
    EXPECT_EQ(FO_PAY, 1);
}

TEST_F(DocumentTableTest, ClosingTheW2DocumentDisablesW2CalculationOnly)
{
    open(0, 1);
    open(1, 2);
    ReleaseDocument(&dialogs[1]);
    EXPECT_EQ(FO_W2, 0);
    expectDocumentCommands(true, false);
}

TEST_F(DocumentTableTest, ClosingTheLastDocumentOfEitherKindDisablesAll)
{
    for (int kind : { 1, 2 }) {
        SCOPED_TRACE(kind);
        open(0, kind);
        ReleaseDocument(&dialogs[0]);
        expectDocumentCommands(false, false);
        EXPECT_EQ(WP[0].ptTMDIChild, nullptr);
        // Release clears the window pointer but leaves WindowType, so a free entry still shows its
        // former kind. Code that looks for open documents of a kind can't go by WindowType alone.
        EXPECT_EQ(WP[0].WindowType, kind);
    }
}

TEST_F(DocumentTableTest, ClosingOneOfTwoPayDocumentsKeepsTheFlag)
{
    open(0, 1);
    open(1, 1);
    ReleaseDocument(&dialogs[0]);
    EXPECT_EQ(FO_PAY, 1);
    expectDocumentCommands(true, false);
}

TEST_F(DocumentTableTest, TenDocumentsFillTheTableAndAFreedEntryIsReused)
{
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(open(n, n % 2 + 1), n);
    EXPECT_EQ(FreeDocumentEntry(), MaxDocuments);
    ReleaseDocument(&dialogs[3]);
    EXPECT_EQ(open(10, 1), 3);
    EXPECT_EQ(WP[3].ptTDialog, &dialogs[10]);
}

TEST_F(DocumentTableTest, PayDocumentInAFormerW2EntryCountsAsPay)
{
    open(0, 2);
    open(1, 2);
    ReleaseDocument(&dialogs[0]);
    EXPECT_EQ(open(2, 1), 0);
    ReleaseDocument(&dialogs[1]);
    EXPECT_EQ(FO_PAY, 1);
    EXPECT_EQ(FO_W2, 0);
    expectDocumentCommands(true, false);
}

TEST_F(DocumentTableTest, ReleaseOfAnUnknownDialogClearsNothing)
{
    open(0, 1);
    ReleaseDocument(&dialogs[5]);
    ReleaseDocument(nullptr);
    EXPECT_EQ(WP[0].ptTDialog, &dialogs[0]);
    EXPECT_EQ(FO_PAY, 1);
}

TEST_F(DocumentTableTest, FindDocumentGivesTheEntryOfTheWindow)
{
    open(0, 1);
    open(1, 2);
    open(2, 1);
    // Starts out non-null, so that the null after the failed lookup below must have been written
    // by FindDocument.
    void *dialog = &windows[0];
    EXPECT_EQ(FindDocument(&windows[1], &dialog), 1);
    EXPECT_EQ(dialog, &dialogs[1]);
    EXPECT_EQ(FindDocument(&windows[7], &dialog), MaxDocuments);
    EXPECT_EQ(dialog, nullptr);
    // A null window must match no entry, although a released entry holds a null window pointer
    // itself.
    EXPECT_EQ(FindDocument(nullptr, &dialog), MaxDocuments);
}

TEST_F(DocumentTableTest, EachPayDocumentKeepsItsOwnValues)
{
    const int a = open(0, 1);
    const int b = open(1, 1);
    V[14] = 14.25;
    V[27] = 3.0;
    StorePayValues(a);
    V[14] = 99.0;
    V[27] = 0.0;
    V[28] = 8.0;
    StorePayValues(b);

    LoadPayValues(a);
    EXPECT_EQ(V[14], 14.25);
    EXPECT_EQ(V[27], 3.0);
    // V[28] was 0 when a was stored and 8.0 later for b, so loading has to write back zeros too.
    EXPECT_EQ(V[28], 0.0);
    LoadPayValues(b);
    EXPECT_EQ(V[14], 99.0);
    EXPECT_EQ(V[27], 0.0);
    EXPECT_EQ(V[28], 8.0);
}

TEST_F(DocumentTableTest, NewPayDocumentStartsWithZeroValuesInAReusedEntry)
{
    const int a = open(0, 1);
    V[20] = 5.0;
    StorePayValues(a);
    ReleaseDocument(&dialogs[0]);
    V[0] = 40.0;
    // The entry had 5.0 stored for V[20]; registering the new document must wipe it.
    EXPECT_EQ(open(1, 1), a);
    for (int i = 0; i < OwnPayValueCount; ++i)
        EXPECT_EQ(OwnPayValue(a, i), 0.0);
    LoadPayValues(a);
    EXPECT_EQ(V[20], 0.0);
    EXPECT_EQ(V[0], 40.0); // inputs are the worksheet's texts, not kept values
}
