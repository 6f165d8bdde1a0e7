/*
 * Checks two readers that take their bytes from a ByteSource, CsvReader for comma-separated
 * records and ListWords for names parted by white space, along with CsvField, which quotes a text
 * for output. Each reader is called through next() until it gives a status that ends the input or
 * reports an error. The same input is fed in tiny and in large pieces, so the results can't depend
 * on where a refill falls. A failing source comes back as ReadError, with its errno kept in
 * error().
 */
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/csv.h"
#include "core/files/listwords.h"

namespace {

// A source that gives bytes in pieces of at most `piece`, so that records and quotes cross
// the reader's refills; fails with EIO after failAfter bytes when that is set.
ByteSource pieces(const std::string &bytes, std::size_t piece, std::size_t failAfter = SIZE_MAX)
{
    // The position is shared on the heap, so copies of the returned source go on from the same
    // byte, and the lambda can move it without being mutable.
    auto at = std::make_shared<std::size_t>(0);
    return [bytes, piece, failAfter, at](char *buffer, std::size_t size) -> long {
        // Bytes before failAfter are still handed out, since n is capped at failAfter - *at. With
        // pieces of 4 and a failure after 6, a large enough buffer gets 4 bytes, then 2, then -1.
        if (*at >= failAfter) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min({ size, piece, bytes.size() - *at, failAfter - *at });
        std::memcpy(buffer, bytes.data() + *at, n);
        *at += n;
        // Once the bytes are used up n is 0, which tells the reader that the input has ended.
        return static_cast<long>(n);
    };
}

using Records = std::vector<std::vector<std::string>>;

// One input with the records expected before the reader stops. A record cut short by an error is
// not among them, even if some of its fields were whole.
struct CsvCase
{
    const char *name;
    std::string bytes;
    Records records;
    CsvStatus last; // what follows the records
    std::size_t line; // the line after the last call
};

const CsvCase cases[] = {
    { "CR LF and LF end records",
      "a,b\r\nc,d\ne,f",
      { { "a", "b" }, { "c", "d" }, { "e", "f" } },
      CsvStatus::End,
      3 },
    { "empty fields", ",,\r\n", { { "", "", "" } }, CsvStatus::End, 2 },
    { "a quoted field holds commas, quotes and line ends",
      "\"a,\"\"b\"\"\r\nc\",d\n",
      { { "a,\"b\"\r\nc", "d" } },
      CsvStatus::End,
      3 },
    { "a quote inside an unquoted field is kept",
      "a\"b,c\n",
      { { "a\"b", "c" } },
      CsvStatus::End,
      2 },
    { "a lone CR belongs to its field", "a\rb,c\n", { { "a\rb", "c" } }, CsvStatus::End, 2 },
    { "a blank line is a record of one empty field",
      "a\n\nb\n",
      { { "a" }, { "" }, { "b" } },
      CsvStatus::End,
      4 },
    { "a byte order mark is skipped",
      "\xEF\xBB\xBF"
      "a,b\n",
      { { "a", "b" } },
      CsvStatus::End,
      2 },
    { "a mark's beginning that is none is kept",
      "\xEF\xBBx\n",
      { { "\xEF\xBBx" } },
      CsvStatus::End,
      2 },
    { "NUL bytes are characters",
      std::string("a\0b,c", 5),
      { { std::string("a\0b", 3), "c" } },
      CsvStatus::End,
      1 },
    { "an unclosed quote names the line it opened on",
      "a\n\"b\nc\nd",
      { { "a" } },
      CsvStatus::UnclosedQuote,
      2 },
    { "text after a closing quote", "a\nb,\"c\"d\n", { { "a" } }, CsvStatus::TextAfterQuote, 2 },
    { "a CR after a closing quote that ends no line",
      "\"a\"\rb\n",
      {},
      CsvStatus::TextAfterQuote,
      1 },
    { "nothing at all", "", {}, CsvStatus::End, 1 },
};

TEST(CsvReader, ReadsRecordsByRfc4180)
{
    for (const CsvCase &c : cases) {
        // Single bytes split CR LF, doubled quotes and the byte order mark between refills; 1 <<
        // 20 is larger than each case and so sets no limit.
        for (std::size_t piece : { std::size_t(1), std::size_t(2), std::size_t(1) << 20 }) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            CsvReader reader(pieces(c.bytes, piece));
            Records records;
            std::vector<std::string> fields;
            CsvStatus status;
            while ((status = reader.next(fields)) == CsvStatus::Record)
                records.push_back(fields);
            EXPECT_EQ(records, c.records);
            EXPECT_EQ(status, c.last);
            EXPECT_EQ(reader.line(), c.line);
        }
    }
}

TEST(CsvReader, StopsAtARecordLongerThanAllowedAndOnAReadError)
{
    CsvReader reader(pieces("a,b\nc,d,e\n", 3));
    std::vector<std::string> fields;
    // A limit equal to the number of fields is still enough; the third field of the next record is
    // what breaks it.
    EXPECT_EQ(reader.next(fields, 2), CsvStatus::Record);
    EXPECT_EQ(reader.next(fields, 2), CsvStatus::TooManyFields);
    EXPECT_EQ(reader.line(), 2u);

    // Six bytes arrive, "a,b\nc,", so the second record is cut and must come back as an error, not
    // as a short record.
    CsvReader failing(pieces("a,b\nc,d\n", 4, 6));
    EXPECT_EQ(failing.next(fields), CsvStatus::Record);
    EXPECT_EQ(failing.next(fields), CsvStatus::ReadError);
    EXPECT_EQ(failing.error(), EIO);
}

// A comma, a quote, a CR or an LF calls for quotes, and quotes inside are doubled. A lone CR is
// quoted on output although CsvReader also takes it bare.
TEST(CsvField, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(CsvField("12.50"), "12.50");
    EXPECT_EQ(CsvField(""), "");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("a\rb"), "\"a\rb\"");
    EXPECT_EQ(CsvField("a\nb"), "\"a\nb\"");
}

TEST(ListWords, GivesEveryNameWholeAndTellsOfANul)
{
    const std::string longName(300, 'n');
    // The length 14 is needed to carry the NUL along; built from the literal alone, the string
    // would end at it.
    const std::string bytes = "  a.PT7\tb.PT7\n\n" + longName + std::string(" c\0d.PT7 e.PT7", 14);
    for (std::size_t piece : { std::size_t(1), std::size_t(1) << 20 }) {
        SCOPED_TRACE(piece);
        ListWords words(pieces(bytes, piece));
        std::string name;
        EXPECT_EQ(words.next(name), ListWords::Name);
        EXPECT_EQ(name, "a.PT7");
        EXPECT_EQ(words.next(name), ListWords::Name);
        EXPECT_EQ(name, "b.PT7");
        EXPECT_EQ(words.next(name), ListWords::Name);
        EXPECT_EQ(name, longName);
        // The part before the NUL is handed out, "d.PT7" behind it is dropped, and the next call
        // goes on with the following word.
        EXPECT_EQ(words.next(name), ListWords::NulInName);
        EXPECT_EQ(name, "c");
        EXPECT_EQ(words.next(name), ListWords::Name);
        EXPECT_EQ(name, "e.PT7");
        EXPECT_EQ(words.next(name), ListWords::End);
    }
    // Eight bytes are "a.PT7 b."; the unfinished "b." must not be given as a name.
    ListWords failing(pieces("a.PT7 b.PT7", 100, 8));
    std::string name;
    EXPECT_EQ(failing.next(name), ListWords::Name);
    EXPECT_EQ(failing.next(name), ListWords::ReadError);
    EXPECT_EQ(failing.error(), EIO);
}

} // namespace
