#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The golden data of tests/golden/, written once by scripts/golden-data from the program as
// it stood: the tests compare against it and never write it.

// One paycheck of tests/golden/paychecks.txt.
struct GoldenPaycheck
{
    std::string name;
    std::string why;
    // The 14 texts typed into a new worksheet, or none when the paycheck starts from a file.
    std::vector<std::string> inputs;
    // The 29 values of the pay file opened, as "%lf" writes them, or none.
    std::vector<std::string> given;
    // The texts accepted in Other Pay, Holiday Hours and Double Time Hours; none: cancelled.
    std::array<std::optional<std::string>, 3> prompts;
    // The 29 pay variables after Calc, as hexadecimal floating point.
    std::vector<std::string> bits;
    // The 29 values of the pay file Save As then writes, as "%lf" writes them.
    std::vector<std::string> payfile;
    // The 12 result texts of the worksheet.
    std::vector<std::string> results;
};

// One set of tests/golden/w2totals.txt: the paychecks whose pay files are summed, the six
// totals (TGross, TIncomeTax, TFICA, TMED, TStateTax, TLocalTax) in hexadecimal floating
// point, and the ten money boxes' texts in record order.
struct GoldenW2
{
    std::string name;
    std::string why;
    std::vector<std::string> files;
    std::vector<std::string> totals;
    std::vector<std::string> boxes;
};

std::vector<GoldenPaycheck> GoldenPaychecks();
std::vector<GoldenW2> GoldenW2Totals();

// The bytes of tests/golden/name; the test fails when it cannot be read.
std::string GoldenFile(const std::string &name);

// The bytes of a pay file holding the 29 values as written.
std::string GoldenPayFileBytes(const std::vector<std::string> &values);

// v as the golden data writes bits: hexadecimal floating point, as "%a" without its "0x".
std::string GoldenBits(double v);

// The worksheet's result labels, as tolvane-cli prints them.
extern const char *const GoldenResultLabels[12];
// The ten money boxes' names, as tolvane-cli w2 prints them.
extern const char *const GoldenBoxNames[10];
