/*
 * Runs the register command over pay files and checks its CSV, JSON and PDF forms, its messages
 * and its exit status. One hand-written pay file serves the tests that compare exact texts.
 * Register200 has calc save 200 drawn paychecks once, and its tests build on one another's
 * evidence: the CSV is compared with the files' own tokens, then serves as the reference for the
 * JSON, the PDF and the list file, and is finally fed back to calc's batch. The tests of that
 * suite read the shared files and must leave them unchanged.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/cli/payroll.h"
#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

const std::string workedFile =
        "tolvane  40.000000 5.000000 0.000000 0.000000 10.000000 0.000000 1.000000 "
        "1.000000 0.000000 0.000000 3.000000 1.000000 0.000000 1.000000 14.250000 "
        "4.750000 36.337500 56.394000 400.000000 75.000000 0.000000 0.000000 0.000000 "
        "0.000000 475.000000 363.268500 425.960000 0.000000 0.000000 ";

// "file" and then the names of payNames in their order. The line end is included, so a line from
// splitLines() needs its "\r\n" back before the two are compared.
const std::string csvHeader =
        "file,straight_hours,overtime_hours,holiday_hours,sick_hours,hourly_wage,"
        "shift_differential_pct,filing_status,allowances,nontaxable_deduction,"
        "nontaxable_deduction_pct,state_tax_pct,local_tax_pct,taxable_deduction,pay_period,"
        "state_tax,local_tax,fica,income_tax,straight_pay,overtime_pay,holiday_pay,sick_pay,"
        "shift_pay,other_pay,gross_pay,net_pay,federal_taxable_wage,double_time_hours,"
        "holiday_hours_worked\r\n";

// workedFile's values as one CSV record without the file name and the line end, so that a test can
// put any name before them.
const std::string workedValues =
        "40.000000,5.000000,0.000000,0.000000,10.000000,0.000000,1.000000,1.000000,0.000000,"
        "0.000000,3.000000,1.000000,0.000000,1.000000,14.250000,4.750000,36.337500,56.394000,"
        "400.000000,75.000000,0.000000,0.000000,0.000000,0.000000,475.000000,363.268500,"
        "425.960000,0.000000,0.000000";

// The columns the totals leave empty: the rates, the status, the allowances and the period.
const std::vector<bool> summed = { true, true,  true,  true,  false, false, false, false,
                                   true, false, false, false, true,  false, true,  true,
                                   true, true,  true,  true,  true,  true,  true,  true,
                                   true, true,  true,  true,  true };

// The largest double has 309 digits before its point. With a sign, the point, six decimals and the
// closing zero that makes 318 characters, which the buffer holds.
std::string fixed6(double v)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return buffer;
}

TEST(CliRegister, WorkedExampleAsCsv)
{
    TempDir dir;
    dir.write("w.PT7", workedFile);
    // The command runs inside the folder, so the first column shows the bare name and the expected
    // text does not depend on where the folder lies.
    const CliRun run = runCli({ "register", "w.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              csvHeader + "w.PT7," + workedValues + "\r\n"
                      + "TOTAL,40.000000,5.000000,0.000000,0.000000,,,,,0.000000,,,,0.000000,,"
                        "14.250000,4.750000,36.337500,56.394000,400.000000,75.000000,0.000000,"
                        "0.000000,0.000000,0.000000,475.000000,363.268500,425.960000,0.000000,"
                        "0.000000\r\n");
    // --csv is the default written out; numbers never follow the user's locale.
    EXPECT_EQ(runCli({ "register", "--csv", "w.PT7" }, dir.root()).out, run.out);
    // German writes a decimal comma, which would break a value into two CSV fields.
    EXPECT_EQ(runCli({ "register", "w.PT7" }, dir.root(), { "LC_ALL=de_DE.UTF-8" }).out, run.out);
}

TEST(CliRegister, WorkedExampleAsJson)
{
    TempDir dir;
    dir.write("w.PT7", workedFile);
    // The total object leaves out the columns that are not summed, where the CSV has empty fields.
    // The whole text is compared, so line breaks and blanks count as well.
    const CliRun run = runCli({ "register", "--json", "w.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"files\": [\n"
              "{\"file\": \"w.PT7\", \"straight_hours\": 40.000000, \"overtime_hours\": 5.000000, "
              "\"holiday_hours\": 0.000000, \"sick_hours\": 0.000000, \"hourly_wage\": 10.000000, "
              "\"shift_differential_pct\": 0.000000, \"filing_status\": 1.000000, "
              "\"allowances\": 1.000000, \"nontaxable_deduction\": 0.000000, "
              "\"nontaxable_deduction_pct\": 0.000000, \"state_tax_pct\": 3.000000, "
              "\"local_tax_pct\": 1.000000, \"taxable_deduction\": 0.000000, "
              "\"pay_period\": 1.000000, \"state_tax\": 14.250000, \"local_tax\": 4.750000, "
              "\"fica\": 36.337500, \"income_tax\": 56.394000, \"straight_pay\": 400.000000, "
              "\"overtime_pay\": 75.000000, \"holiday_pay\": 0.000000, \"sick_pay\": 0.000000, "
              "\"shift_pay\": 0.000000, \"other_pay\": 0.000000, \"gross_pay\": 475.000000, "
              "\"net_pay\": 363.268500, \"federal_taxable_wage\": 425.960000, "
              "\"double_time_hours\": 0.000000, \"holiday_hours_worked\": 0.000000}\n"
              "],\n"
              "\"total\": {\"straight_hours\": 40.000000, \"overtime_hours\": 5.000000, "
              "\"holiday_hours\": 0.000000, \"sick_hours\": 0.000000, "
              "\"nontaxable_deduction\": 0.000000, \"taxable_deduction\": 0.000000, "
              "\"state_tax\": 14.250000, \"local_tax\": 4.750000, \"fica\": 36.337500, "
              "\"income_tax\": 56.394000, \"straight_pay\": 400.000000, "
              "\"overtime_pay\": 75.000000, \"holiday_pay\": 0.000000, \"sick_pay\": 0.000000, "
              "\"shift_pay\": 0.000000, \"other_pay\": 0.000000, \"gross_pay\": 475.000000, "
              "\"net_pay\": 363.268500, \"federal_taxable_wage\": 425.960000, "
              "\"double_time_hours\": 0.000000, \"holiday_hours_worked\": 0.000000}}\n");
}

// 200 pay files written by calc --write, each with the result lines calc printed for it.
class Register200 : public ::testing::Test
{
protected:
    // Runs once for the whole suite, because making the files takes 200 runs of calc. The results
    // live in static members, since each test gets a fixture object of its own.
    static void SetUpTestSuite()
    {
        dir = std::make_unique<TempDir>();
        // The fixed seed gives the same 200 paychecks in each run, so a failure can be repeated.
        Draw draw(14);
        for (int k = 1; k <= 200; ++k) {
            char name[16];
            std::snprintf(name, sizeof name, "p%03d.PT7", k);
            const PaycheckTexts texts = typicalPaycheck(draw);
            const CliRun run = runCli(texts.calcArgs({ "--write", name }), dir->root());
            ASSERT_EQ(run.status, 0) << run.err;
            // Both lists grow together: calcOutputs[k] belongs to names[k], which the batch test
            // relies on.
            names.push_back(name);
            calcOutputs.push_back(run.out);
        }
    }
    // Drops the folder when the suite ends and not at program exit, when static objects are
    // destroyed.
    static void TearDownTestSuite() { dir.reset(); }

    // The register's arguments: the files in an order that is not the names' own.
    static std::vector<std::string> shuffled()
    {
        std::vector<std::string> order;
        for (std::size_t k = 0; k < names.size(); ++k)
            order.push_back(names[(k * 7) % names.size()]);
        return order;
    }

    static std::unique_ptr<TempDir> dir;
    static std::vector<std::string> names;
    static std::vector<std::string> calcOutputs;
};
std::unique_ptr<TempDir> Register200::dir;
std::vector<std::string> Register200::names;
std::vector<std::string> Register200::calcOutputs;

TEST_F(Register200, CsvHoldsEachFilesValuesAndTheirSums)
{
    const std::vector<std::string> order = shuffled();
    const CliRun run = runCli(args({ "register" }, order), dir->root());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = splitLines(run.out);
    // The header, 200 files and the totals. Fatal, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 202u);
    EXPECT_EQ(lines[0] + "\r\n", csvHeader);
    std::vector<double> sums(29, 0.0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(order[k]);
        // The tokens are compared as text, so the register has to give back the file's six
        // decimals digit for digit.
        const std::vector<std::string> tokens = payFileTokens(dir->read(order[k]));
        ASSERT_EQ(tokens.size(), 29u);
        std::vector<std::string> expected = { order[k] };
        expected.insert(expected.end(), tokens.begin(), tokens.end());
        EXPECT_EQ(splitCsvLine(lines[k + 1]), expected);
        // Added up in the order the files are named, since a sum of doubles can depend on the
        // order of its terms.
        for (std::size_t i = 0; i < 29; ++i)
            sums[i] += std::strtod(tokens[i].c_str(), nullptr);
    }
    std::vector<std::string> total = { "TOTAL" };
    // 21 of the 29 columns are summed, and the other eight stay as empty fields so that the
    // columns keep their places.
    for (std::size_t i = 0; i < 29; ++i)
        total.push_back(summed[i] ? fixed6(sums[i]) : "");
    EXPECT_EQ(splitCsvLine(lines[201]), total);
}

TEST_F(Register200, JsonHoldsTheCsvsNumbers)
{
    const std::vector<std::string> order = shuffled();
    // The CSV serves as the source of the expected numbers, so this test shows that both forms
    // agree and not that the numbers are right.
    const std::vector<std::string> csv =
            splitLines(runCli(args({ "register" }, order), dir->root()).out);
    const CliRun run = runCli(args({ "register", "--json" }, order), dir->root());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = "{\"files\": [";
    // Starts at 1 to step over the header line. Field 0 is the file name, so value i stands in
    // field i + 1.
    for (std::size_t k = 1; k <= order.size(); ++k) {
        const std::vector<std::string> fields = splitCsvLine(csv[k]);
        // Names such as p001.PT7 hold nothing that JSON escapes, so they can be put in as they
        // are.
        expected += std::string(k == 1 ? "\n" : ",\n") + "{\"file\": \"" + fields[0] + "\"";
        for (std::size_t i = 0; i < 29; ++i)
            expected += ", \"" + payNames[i] + "\": " + fields[i + 1];
        expected += "}";
    }
    expected += "\n],\n\"total\": {";
    const std::vector<std::string> total = splitCsvLine(csv.back());
    bool first = true;
    for (std::size_t i = 0; i < 29; ++i) {
        // Skipped columns are the reason for the first flag: the comma depends on what has been
        // written and not on i.
        if (!summed[i])
            continue;
        expected += std::string(first ? "" : ", ") + "\"" + payNames[i] + "\": " + total[i + 1];
        first = false;
    }
    expected += "}}\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(Register200, PdfShowsEveryRecordAndTheTotalsOnTheLastPage)
{
    const std::vector<std::string> order = shuffled();
    const std::vector<std::string> csv =
            splitLines(runCli(args({ "register" }, order), dir->root()).out);
    // Drawn under a locale whose decimal point is a comma, the numbers keep their points.
    const CliRun run = runCli(args({ "register", "--pdf", "r.pdf" }, order), dir->root(),
                              { "LC_ALL=de_DE.UTF-8" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string pdf = dir->path("r.pdf");
    // pdfinfo, like pdftotext below, is an outside program that must be installed. The path is
    // quoted because popen() hands the command to a shell.
    FILE *p = popen(("pdfinfo '" + pdf + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string pdfInfo;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p))
        pdfInfo += buffer;
    pclose(p);
    // Letter paper on its side: 11 by 8.5 inches at 72 points to the inch.
    EXPECT_NE(pdfInfo.find("Page size:       792 x 612 pts (letter)"), std::string::npos)
            << pdfInfo;
    EXPECT_NE(pdfInfo.find("Pages:           10\n"), std::string::npos) << pdfInfo;

    // -raw keeps the texts in the order they were drawn, and "-" sends them to standard output.
    // The expected text below rests on that order.
    p = popen(("pdftotext -raw '" + pdf + "' -").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    while (std::fgets(buffer, sizeof buffer, p))
        text += buffer;
    pclose(p);
    // Every page: the title and the heads first, its number last, records between them.
    const std::string heads =
            "Payroll register\nFile\nStraight hrs Overtime hrs Holiday hrs Sick/vac hrs Hourly "
            "wage Shift diff % Filing status Allowances Nontax. ded. Nontax. ded % State tax % "
            "Local tax % Taxable ded. Pay period\nState tax Local tax FICA Income tax Straight "
            "pay Overtime pay Holiday pay Sick/vac pay Shift pay Other pay Gross pay Net pay "
            "Fed. taxable Double time Holiday wkd\n";
    std::vector<std::string> pages;
    // pdftotext ends each page with a form feed. Text after the last one would not be collected.
    for (std::size_t at = 0, end; (end = text.find('\f', at)) != std::string::npos; at = end + 1)
        pages.push_back(text.substr(at, end - at));
    ASSERT_EQ(pages.size(), 10u);
    std::string records;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const std::string &one = pages[k];
        const std::string number = "Page " + std::to_string(k + 1) + " of 10\n";
        // Fatal, because on a shorter page the unsigned subtractions below would wrap around.
        ASSERT_GE(one.size(), heads.size() + number.size());
        EXPECT_EQ(one.substr(0, heads.size()), heads);
        EXPECT_EQ(one.substr(one.size() - number.size()), number);
        // What is left between heads and page number is joined over all pages, so the expected
        // text need not know where the pages break.
        records += one.substr(heads.size(), one.size() - heads.size() - number.size());
    }

    // The records in order, each in its three lines, then the totals' lines (empty columns
    // left out).
    std::string expected;
    // Runs on to the last CSV line, so the totals are expected as one more record after the files.
    for (std::size_t k = 1; k < csv.size(); ++k) {
        const std::vector<std::string> f = splitCsvLine(csv[k]);
        std::string inputs;
        std::string others;
        for (std::size_t i = 0; i < 29; ++i) {
            // In the totals' record this leaves 6 values on the line of inputs and 15 on the line
            // of results.
            if (f[i + 1].empty())
                continue;
            // The first 14 values are the inputs and go on the record's second line, and the other
            // 15 go on its third.
            std::string &line = i < 14 ? inputs : others;
            line += (line.empty() ? "" : " ") + f[i + 1];
        }
        expected += f[0] + "\n" + inputs + "\n" + others + "\n";
    }
    EXPECT_EQ(records, expected);
}

TEST_F(Register200, CsvFedBackToTheBatchGivesEachFilesResults)
{
    // The names are in their own order here, not shuffled, so that row k + 1 of the batch belongs
    // to calcOutputs[k].
    const std::string csv = runCli(args({ "register" }, names), dir->root()).out;
    const CliRun run = runCliWithInput({ "calc", "--batch", "-" }, csv, dir->root());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = "row,state_tax,local_tax,fica,income_tax,straight_pay,overtime_pay,"
                           "holiday_pay,sick_pay,shift_pay,other_pay,gross_pay,net_pay\r\n";
    // Rows are expected for the 200 files alone, so the batch must give none for the TOTAL record.
    // The results expected come from the texts first given to calc, which shows that nothing is
    // lost on the way through file and CSV.
    for (std::size_t k = 0; k < names.size(); ++k)
        expected += batchLine(k + 1, calcOutputs[k]);
    EXPECT_EQ(run.out, expected);
}

TEST_F(Register200, ListFileGivesItsOrder)
{
    const std::vector<std::string> order = shuffled();
    std::string list;
    for (const std::string &name : order)
        list += name + (list.size() % 3 == 0 ? "\n" : "  ");
    dir->write("year.pfl", list);
    const CliRun fromList = runCli({ "register", "--list", "year.pfl" }, dir->root());
    EXPECT_EQ(fromList.status, 0) << fromList.err;
    // The same names given as arguments are the measure, so order and values both have to agree.
    EXPECT_EQ(fromList.out, runCli(args({ "register" }, order), dir->root()).out);
}

TEST(CliRegister, AListHasNoLimitOfNinetyNine)
{
    TempDir dir;
    dir.write("w.PT7", workedFile);
    std::string list;
    for (int k = 0; k < 150; ++k)
        list += "w.PT7 ";
    dir.write("long.pfl", list);
    const CliRun run = runCli({ "register", "--list", "long.pfl" }, dir.root());
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = splitLines(run.out);
    // The header, 150 records and the totals. A file named more than once is counted each time:
    // 150 times 40 hours gives the 6000 below.
    ASSERT_EQ(lines.size(), 152u);
    EXPECT_EQ(lines[150], "w.PT7," + workedValues);
    EXPECT_EQ(splitCsvLine(lines[151])[1], "6000.000000");
}

TEST(CliRegister, FilesThatAreNoPayFilesAreSkippedWithTheirMessages)
{
    TempDir dir;
    dir.write("w.PT7", workedFile);
    // The magic word of a W-2 file: it belongs to the tool but holds no pay values, so its message
    // differs from the one for note.txt.
    dir.write("form.PT7", "tolvanew2 ");
    dir.write("note.txt", "hello");
    // A pay file cut short holds fewer values: the rest read as 0, not as the file before's.
    dir.write("short.PT7", "tolvane  1 2 3");
    const CliRun run = runCli(
            { "register", "w.PT7", "gone.PT7", "form.PT7", "note.txt", "short.PT7", "w.PT7" },
            dir.root());
    // Skipped files turn the status to 1, although the register of the remaining files is still
    // written.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tolvane-cli: gone.PT7: Error opening file, retry ?: the file does not exist (No "
              "such file or directory)\n"
              "tolvane-cli: form.PT7: not a pay file\n"
              "tolvane-cli: note.txt: This is not a Tolvane file !\n");
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "w.PT7," + workedValues);
    std::string shortValues = "short.PT7,1.000000,2.000000,3.000000";
    for (int i = 3; i < 29; ++i)
        shortValues += ",0.000000";
    EXPECT_EQ(lines[2], shortValues);
    EXPECT_EQ(lines[3], "w.PT7," + workedValues);
    // 40 + 1 + 40: the files that were skipped add nothing, and the short file adds the one hour
    // it holds.
    EXPECT_EQ(splitCsvLine(lines[4])[1], "81.000000");
}

TEST(CliRegister, ListFileThatCannotBeReadGivesNoRegister)
{
    TempDir dir;
    const CliRun run = runCli({ "register", "--list", "none.pfl" }, dir.root());
    EXPECT_EQ(run.status, 1);
    // Not even the header is written, unlike the case of a single pay file that cannot be read.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tolvane-cli: none.pfl: Error opening file, retry ?: the file does not "
              "exist (No such file or directory)\n");
}

// Names are written as every name tolvane-cli shows: CSV quoted where needed with its controls
// escaped; JSON with its own escapes, exactly.
TEST(CliRegister, NamesAreQuotedAndEscaped)
{
    TempDir dir;
    // A comma, a quote, a backslash, the controls 0x01 and 0x7f, U+0085 (a control of two bytes in
    // UTF-8) and an accented letter that has to pass unchanged.
    const std::string odd = "a,\"b\\c\x01\x7f\xc2\x85\xc3\xa9.PT7";
    dir.write(odd, workedFile);
    dir.write("TOTAL", workedFile);
    dir.write("bad\xff.PT7", workedFile);

    const CliRun csv = runCli({ "register", odd, "TOTAL", "bad\xff.PT7" }, dir.root());
    EXPECT_EQ(csv.status, 0);
    const std::vector<std::string> lines = splitLines(csv.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "\"a,\"\"b\\\\c\\x01\\x7f\\xc2\\x85\xc3\xa9.PT7\"," + workedValues);
    // A file named as the totals' record is written with its folder, so a batch reads it.
    EXPECT_EQ(lines[2], "./TOTAL," + workedValues);
    // 0xff is not valid UTF-8: the CSV shows the byte itself, and the JSON puts the replacement
    // character U+FFFD in its place.
    EXPECT_EQ(lines[3], "bad\\xff.PT7," + workedValues);

    const CliRun json = runCli({ "register", "--json", odd, "TOTAL", "bad\xff.PT7" }, dir.root());
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("{\"file\": \"a,\\\"b\\\\c\\u0001\\u007f\\u0085\xc3\xa9.PT7\", "),
              std::string::npos)
            << json.out;
    // No folder is put before the name here, since the JSON keeps its totals under a key of their
    // own.
    EXPECT_NE(json.out.find("{\"file\": \"TOTAL\", "), std::string::npos);
    EXPECT_NE(json.out.find("{\"file\": \"bad\\ufffd.PT7\", "), std::string::npos);
}

TEST(CliRegister, WrongCommandLines)
{
    TempDir dir;
    dir.write("w.PT7", workedFile);
    dir.write("year.pfl", "w.PT7 ");
    // The formats exclude one another and may not be repeated, and the files come either from a
    // list or from arguments. The last case names w.PT7 only inside the list, so the list has to
    // be read before the PDF is opened.
    const std::vector<std::vector<std::string>> lines = {
        { "register" },
        { "register", "--csv", "--json", "w.PT7" },
        { "register", "--json", "--pdf", "r.pdf", "w.PT7" },
        { "register", "--list", "year.pfl", "w.PT7" },
        { "register", "--list" },
        { "register", "--json", "--json", "w.PT7" },
        { "register", "--tsv", "w.PT7" },
        // A PDF over a file the register reads.
        { "register", "--pdf", "w.PT7", "w.PT7" },
        { "register", "--pdf", "year.pfl", "--list", "year.pfl" },
        { "register", "--pdf", "w.PT7", "--list", "year.pfl" },
    };
    for (const std::vector<std::string> &line : lines) {
        SCOPED_TRACE(line.size() > 1 ? line[1] + " " + line.back() : "register");
        const CliRun run = runCli(line, dir.root());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    // Both files were named as PDF targets above, so their unchanged bytes show that the refusal
    // came before any writing.
    EXPECT_EQ(dir.read("w.PT7"), workedFile);
    EXPECT_EQ(dir.read("year.pfl"), "w.PT7 ");
}

TEST(CliRegister, PdfToStandardOutputAndOutputThatFails)
{
    TempDir dir;
    dir.write("w.PT7", workedFile);
    const CliRun pdf = runCli({ "register", "--pdf", "-", "w.PT7" }, dir.root());
    EXPECT_EQ(pdf.status, 0);
    EXPECT_EQ(pdf.out.substr(0, 5), "%PDF-");
    for (const char *format : { "--csv", "--json" }) {
        SCOPED_TRACE(format);
        // On Linux a write to /dev/full fails as on a full disk. The failure may show only when
        // buffered output is flushed, and the command still has to report it and end with status
        // 1.
        const CliRun full =
                runCli({ "register", format, "w.PT7" }, dir.root(), {}, Stdout::DevFull);
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "tolvane-cli: standard output: No space left on device\n");
    }
    const CliRun nowhere = runCli({ "register", "--pdf", "none/r.pdf", "w.PT7" }, dir.root());
    EXPECT_EQ(nowhere.status, 1);
    // Compared from the start up to the colon, which leaves the reason that follows open.
    EXPECT_EQ(nowhere.err.rfind("tolvane-cli: none/r.pdf: 'Tolvane' not printed. Error "
                                "encountered during print.: ",
                                0),
              0u)
            << nowhere.err;
}

} // namespace
