/*
 * Turns the tab-separated golden tables into structs that tests compare with the program's
 * results. Both table readers get their rows from one splitter, which takes its text from the file
 * reader; a heading row opens a new entry and the rows after it fill that entry until the next
 * heading. Bad data is reported as a test failure and reading goes on where it can, so callers may
 * receive incomplete entries. The last two functions go the other way, formatting values as the
 * golden data writes them.
 */
#include "tests/core/golden.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

const char *const GoldenResultLabels[12] = {
    "State",        "Local",        "FICA",        "Income",
    "Straight Pay", "Overtime Pay", "Holiday Pay", "Sick/Vaction Pay",
    "Shift Pay",    "Other Pay",    "Gross Pay",   "Net Pay",
};

const char *const GoldenBoxNames[10] = {
    "Fed_Wage", "Fed_Tax",     "SS_Wage",   "SS_Tax",      "Med_Wage",
    "Med_Tax",  "State_Wages", "State_Tax", "Local_Wages", "Local_Tax",
};

namespace {

// The lines of a golden table, each split at its TABs; comments and blank lines left out.
std::vector<std::vector<std::string>> rows(const std::string &name)
{
    std::vector<std::vector<std::string>> found;
    std::istringstream in(GoldenFile(name));
    for (std::string line; std::getline(in, line);) {
        // Dropping blank lines also ensures that every row has a first field, so callers may read
        // row[0] unchecked.
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        // The text after the last TAB is a field too, even when empty: "bits", TAB, "1", TAB gives
        // "bits", "1" and "".
        fields.push_back(line.substr(start));
        found.push_back(fields);
    }
    return found;
}

std::vector<std::string> rest(const std::vector<std::string> &row, std::size_t count)
{
    // The count leaves out the leading kind, so 14 inputs need a row of 15 fields. A mismatch
    // fails the test but does not stop it: the fields present are still returned.
    EXPECT_EQ(row.size(), count + 1) << row[0];
    return std::vector<std::string>(row.begin() + 1, row.end());
}

} // namespace

std::string GoldenFile(const std::string &name)
{
    std::ifstream in(std::string(TOLVANE_GOLDEN_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "no golden file " << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<GoldenPaycheck> GoldenPaychecks()
{
    std::vector<GoldenPaycheck> paychecks;
    for (const std::vector<std::string> &row : rows("paychecks.txt")) {
        const std::string &kind = row[0];
        if (kind == "paycheck") {
            paychecks.push_back({});
            paychecks.back().name = row.at(1);
            paychecks.back().why = row.at(2);
            continue;
        }
        // Without this stop, back() below would be called on an empty vector.
        if (paychecks.empty()) {
            ADD_FAILURE() << "paychecks.txt: " << kind << " before any paycheck";
            break;
        }
        GoldenPaycheck &p = paychecks.back();
        if (kind == "inputs") {
            p.inputs = rest(row, 14);
        } else if (kind == "given") {
            p.given = rest(row, 29);
        } else if (kind == "prompts") {
            // A "-" leaves its prompt without a value, which differs from an empty text. The size
            // check matters because a short row still comes back from rest().
            const std::vector<std::string> texts = rest(row, 3);
            for (std::size_t k = 0; k < 3 && k < texts.size(); ++k)
                if (texts[k] != "-")
                    p.prompts[k] = texts[k];
        } else if (kind == "bits") {
            p.bits = rest(row, 29);
        } else if (kind == "payfile") {
            p.payfile = rest(row, 29);
        } else if (kind == "results") {
            p.results = rest(row, 12);
        } else {
            ADD_FAILURE() << "paychecks.txt: unknown line " << kind;
        }
    }
    return paychecks;
}

std::vector<GoldenW2> GoldenW2Totals()
{
    std::vector<GoldenW2> sets;
    for (const std::vector<std::string> &row : rows("w2totals.txt")) {
        const std::string &kind = row[0];
        if (kind == "w2") {
            sets.push_back({});
            sets.back().name = row.at(1);
            sets.back().why = row.at(2);
            continue;
        }
        if (sets.empty()) {
            ADD_FAILURE() << "w2totals.txt: " << kind << " before any set";
            break;
        }
        GoldenW2 &set = sets.back();
        // A set may sum any number of files, so this row has no fixed count to check.
        if (kind == "files")
            set.files.assign(row.begin() + 1, row.end());
        else if (kind == "totals")
            set.totals = rest(row, 6);
        else if (kind == "boxes")
            set.boxes = rest(row, 10);
        else
            ADD_FAILURE() << "w2totals.txt: unknown line " << kind;
    }
    return sets;
}

std::string GoldenPayFileBytes(const std::vector<std::string> &values)
{
    // Each value is followed by a space, the last one included: "1.000000" and "2.000000" give
    // "tolvane  1.000000 2.000000 ".
    std::string bytes = "tolvane  ";
    for (const std::string &v : values)
        bytes += v + ' ';
    return bytes;
}

std::string GoldenBits(double v)
{
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 40.0 gives "1.4p+5". It adds no terminating null, so the string is built up to end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    (void)ec;
    return std::string(buffer, end);
}
