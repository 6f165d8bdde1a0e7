/*
 * Runs the command line program on CSV input and compares its exit status, output and messages
 * with exact texts. Expected rows come either from the worked example or from running calc with
 * the same values and passing its output to batchLine, so the batch is held to the single
 * calculation. Input reaches it as a file in a temporary directory, which is also the working
 * directory, or on standard input when the name is "-". The last test checks the JSON output and
 * feeds a file written by calc to w2.
 */
#include <string>
#include <vector>

#include "tests/cli/payroll.h"
#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

// The header row, given even when no paycheck follows. Lines end in CR LF whatever line ends the
// input had.
const std::string resultsHeader = "row,state_tax,local_tax,fica,income_tax,straight_pay,"
                                  "overtime_pay,holiday_pay,sick_pay,shift_pay,other_pay,"
                                  "gross_pay,net_pay\r\n";

// The worked example without its row number, which each test puts in front. 40 hours at 10 give
// 400.00 and 5 overtime hours 75.00, so gross is 475.00; state tax at 3 percent is 14.25 and local
// tax at 1 percent 04.75.
const std::string workedResults = "14.25,04.75,36.33,56.39,400.00,75.00,00.00,00.00,00.00,00.00,"
                                  "475.00,363.26\r\n";

// A field as a spreadsheet writes it: quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string &text)
{
    // Inside quotes a quote is doubled, so a, "b" becomes "a, ""b""". A text with none of these
    // characters is returned bare, which lets the rows mix quoted and plain fields.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

TEST(CliBatch, EachRowGivesWhatCalcGivesForTheSameTexts)
{
    TempDir dir;
    Draw draw(1000);
    // The columns in an order of their own, among columns the batch does not read.
    std::vector<std::string> columns = payNames;
    // Extra columns the batch must pass over: one goes in among the inputs, the other at the end,
    // before all of them are shuffled.
    columns.insert(columns.begin() + 5, "note");
    columns.push_back("file");
    // Swaps each place, from the last down, with a drawn one, so a batch that took columns by
    // position instead of by header name would fail.
    for (std::size_t k = columns.size() - 1; k > 0; --k)
        std::swap(columns[k], columns[draw.below(static_cast<unsigned>(k + 1))]);

    std::string csv;
    for (const std::string &column : columns)
        csv += (csv.empty() ? "" : ",") + column;
    csv += "\r\n";
    std::string expected = resultsHeader;
    for (std::size_t row = 1; row <= 1000; ++row) {
        // Every third row, 333 of the 1000, takes its texts from oddPaycheck.
        const PaycheckTexts texts = row % 3 == 0 ? oddPaycheck(draw) : typicalPaycheck(draw);
        std::string line;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::string &column = columns[k];
            // Marks a column not yet matched. The first 14 payNames pair by index with
            // texts.inputs; the branches below fill the prompts and the extra columns, and what is
            // still "x" is a result column. That gets 999, which would spoil the output if the
            // batch read it.
            std::string field = "x";
            for (std::size_t i = 0; i < 14; ++i)
                if (column == payNames[i])
                    field = texts.inputs[i];
            if (column == "other_pay")
                field = texts.otherPay;
            else if (column == "holiday_hours_worked")
                field = texts.holidayWorked;
            else if (column == "double_time_hours")
                field = texts.doubleTime;
            else if (column == "file")
                field = "p" + std::to_string(row) + ".PT7";
            else if (column == "note")
                field = "a note, \"quoted\"";
            else if (field == "x")
                field = "999"; // a result column: never read
            line += (k == 0 ? "" : ",") + csvField(field);
        }
        csv += line + "\r\n";
        // The same texts go through a single calc, whose output is the expectation for this row.
        const CliRun calc = runCli(texts.calcArgs());
        ASSERT_EQ(calc.status, 0) << calc.err;
        expected += batchLine(row, calc.out);
    }
    dir.write("rows.csv", csv);
    const CliRun batch = runCli({ "calc", "--batch", "rows.csv" }, dir.root());
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.err, "");
    EXPECT_EQ(batch.out, expected);
}

TEST(CliBatch, MissingColumnsReadAsZeroAndEmptyPromptsAreNotAnswered)
{
    // Row 1 leaves other_pay and double_time_hours empty and must equal a calc given neither; row
    // 2 fills both and must equal a calc given both options. The holiday and deduction columns,
    // among others, are absent and count as zero.
    const std::string csv = "pay_period,hourly_wage,straight_hours,local_tax_pct,overtime_hours,"
                            "filing_status,state_tax_pct,allowances,other_pay,double_time_hours\n"
                            "1,10,40,1,5,1,3,1,,\n"
                            "1,10,40,1,5,1,3,1,12.45,2\n";
    const CliRun run = runCliWithInput({ "calc", "--batch", "-" }, csv);
    EXPECT_EQ(run.status, 0) << run.err;
    const CliRun answered =
            runCli(args({ "calc", "--other-pay", "12.45", "--double-time", "2" }, worked));
    EXPECT_EQ(run.out, resultsHeader + "1," + workedResults + batchLine(2, answered.out));
}

// A text longer than a worksheet field is read whole: the field's nine characters of
// "1000.00e-2" read as 1000, the whole text as 10; a prompt's six of "0012.45000" as 12.4.
TEST(CliBatch, TextsLongerThanTheirFieldsAreReadWhole)
{
    // Read whole, these are the worked example's values with 12.45 of other pay, so a plain calc
    // supplies the expected row.
    const std::string csv = "straight_hours,overtime_hours,hourly_wage,filing_status,allowances,"
                            "state_tax_pct,local_tax_pct,pay_period,other_pay\n"
                            "40.000000000,5,1000.00e-2,1,1,3,1,1,0012.45000\n";
    const CliRun run = runCliWithInput({ "calc", "--batch", "-" }, csv);
    EXPECT_EQ(run.status, 0) << run.err;
    const CliRun calc = runCli(args({ "calc", "--other-pay", "12.45" }, worked));
    EXPECT_EQ(run.out, resultsHeader + batchLine(1, calc.out));
}

// Rows are numbered by their place after the header; blank lines and the register's totals
// keep their numbers but give no paycheck.
TEST(CliBatch, TotalsAndBlankLinesAreSkipped)
{
    const std::string row = "40,5,10,1,1,3,1,1";
    // The UTF-8 byte order mark stands in a literal of its own, because the f of "file" is a hex
    // digit and would be taken into the escape. The rows are: 1 a paycheck, 2 blank, 3 the totals,
    // 4 "TOTAL " with a blank, which is a paycheck, and 5 one without a line end.
    const std::string csv = "\xEF\xBB\xBF"
                            "file,straight_hours,overtime_hours,hourly_wage,filing_status,"
                            "allowances,state_tax_pct,local_tax_pct,pay_period\r\n"
                            "a.PT7,"
            + row + "\r\n\r\n\"TOTAL\",80,10,,,,,,\r\n" + "\"TOTAL \"," + row + "\r\nb.PT7," + row;
    const CliRun run = runCliWithInput({ "calc", "--batch", "-" }, csv);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              resultsHeader + "1," + workedResults + "4," + workedResults + "5," + workedResults);
}

TEST(CliBatch, EmptyInputGivesTheHeaderOnly)
{
    // Neither a wholly empty input nor a header without rows is an error.
    for (const char *csv : { "", "straight_hours,hourly_wage\n" }) {
        SCOPED_TRACE(csv);
        const CliRun run = runCliWithInput({ "calc", "--batch", "-" }, csv);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, resultsHeader);
    }
}

// rowsBefore is the number of paychecks already written when the bad line is met.
struct MalformedCase
{
    const char *why;
    std::string csv;
    const char *message;
    std::size_t rowsBefore;
};

// Each is refused with status 2 and its line; the rows before it are given.
TEST(CliBatch, MalformedCsvIsRefusedWithItsLine)
{
    const std::string header = "straight_hours,hourly_wage,note\n";
    const MalformedCase cases[] = {
        { "a quote never closed", header + "40,10,\"open\n40,10,x\n",
          "line 2: a quote is never closed", 0 },
        { "a quote opened on a later line", header + "40,10,\"two\nlines\"\n40,10,x\n40,\"10\n",
          "line 5: a quote is never closed", 2 },
        { "a row longer than the header", header + "40,10,x\n40,10,x,y\n",
          "line 3: a row holds more fields than the header's 3", 1 },
        { "text after a closing quote", header + "\"40\"0,10,x\n",
          "line 2: text follows a closing quote", 0 },
        { "a column the batch reads named twice", "hourly_wage,straight_hours,hourly_wage\n1,2,3\n",
          "line 1: the column hourly_wage is named twice", 0 },
    };
    TempDir dir;
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.why);
        dir.write("bad.csv", c.csv);
        const CliRun run = runCli({ "calc", "--batch", "bad.csv" }, dir.root());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("tolvane-cli: bad.csv: ") + c.message + "\n");
        EXPECT_EQ(splitLines(run.out).size(), 1 + c.rowsBefore);
    }
}

TEST(CliBatch, WrongCommandLinesAndFilesThatCannotBeRead)
{
    // None of these files exists, yet the status is 2 and not the 1 of an unreadable file: the
    // command line is refused first.
    for (const std::vector<std::string> &line : std::vector<std::vector<std::string>> {
                 { "calc", "--batch" },
                 { "calc", "--batch", "a.csv", "--json" },
                 { "calc", "--batch", "a.csv", "--other-pay", "5" },
                 { "calc", "--batch", "a.csv", "40" },
                 { "calc", "--batch", "a.csv", "--batch", "b.csv" },
         }) {
        const CliRun run = runCli(line);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    TempDir dir;
    const CliRun missing = runCli({ "calc", "--batch", "none.csv" }, dir.root());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "tolvane-cli: none.csv: Error opening file, retry ?: the file does "
              "not exist (No such file or directory)\n");
    const CliRun full = runCliWithInput({ "calc", "--batch", "-" }, "straight_hours\n40\n");
    EXPECT_EQ(full.status, 0);
    // Empty input by itself ends with 0, so the 1 here comes from output that cannot be written,
    // if only the header.
    const CliRun devFull =
            runCli({ "calc", "--batch", "/dev/null" }, dir.root(), {}, Stdout::DevFull);
    EXPECT_EQ(devFull.status, 1);
}

TEST(CliJson, CalcGivesTheResultNamesAndTheirTexts)
{
    TempDir dir;
    const CliRun run = runCli(args({ "calc", "--json", "--write", "w.PT7" }, worked), dir.root());
    EXPECT_EQ(run.status, 0);
    // Values are JSON strings, which keeps the leading zero of "04.75"; a JSON number may not have
    // one.
    EXPECT_EQ(run.out,
              "{\"state_tax\": \"14.25\", \"local_tax\": \"04.75\", \"fica\": \"36.33\", "
              "\"income_tax\": \"56.39\", \"straight_pay\": \"400.00\", "
              "\"overtime_pay\": \"75.00\", \"holiday_pay\": \"00.00\", "
              "\"sick_pay\": \"00.00\", \"shift_pay\": \"00.00\", "
              "\"other_pay\": \"00.00\", \"gross_pay\": \"475.00\", "
              "\"net_pay\": \"363.26\"}\n");
    // Naming the file twice counts the paycheck twice: wages are 2 x 475.00 = 950.00 and federal
    // tax 2 x 56.39 = 112.78.
    const CliRun w2 = runCli({ "w2", "--json", "w.PT7", "w.PT7" }, dir.root());
    EXPECT_EQ(w2.status, 0);
    EXPECT_EQ(w2.out,
              "{\"Fed_Wage\": \"950.00\", \"Fed_Tax\": \"112.78\", "
              "\"SS_Wage\": \"950.00\", \"SS_Tax\": \"58.90\", \"Med_Wage\": \"950.00\", "
              "\"Med_Tax\": \"13.77\", \"State_Wages\": \"950.00\", "
              "\"State_Tax\": \"28.50\", \"Local_Wages\": \"950.00\", "
              "\"Local_Tax\": \"9.50\"}\n");
}

} // namespace
