#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Paychecks made up for the register and batch tests: the texts a user could type into calc,
// drawn from a seeded generator so that every run makes the same ones.

// The 29 names of the pay variables, as the register and the batch name their columns.
extern const std::vector<std::string> payNames;

// The texts of one calc: the 14 inputs and the three prompt options (empty: not given).
struct PaycheckTexts
{
    std::vector<std::string> inputs;
    std::string otherPay;
    std::string holidayWorked;
    std::string doubleTime;

    // calc's arguments for these texts, with extra options before the inputs.
    std::vector<std::string> calcArgs(const std::vector<std::string> &options = {}) const;
};

// A small generator whose sequence is the same on every machine.
class Draw
{
public:
    explicit Draw(std::uint64_t seed)
        : m_state(seed)
    {
    }
    // A number from 0 to n - 1.
    unsigned below(unsigned n);
    // One of the texts.
    const std::string &pick(const std::vector<std::string> &texts)
    {
        return texts[below(static_cast<unsigned>(texts.size()))];
    }

private:
    std::uint64_t m_state;
};

// A paycheck as a clerk would type it: hours, a wage, a status, rates, at most 9 characters
// a field and 6 a prompt.
PaycheckTexts typicalPaycheck(Draw &draw);

// A paycheck of texts that test the reading rule: blanks, signs, exponents, stars, letters,
// empty texts, a pay period of 2.5, beside plain numbers.
PaycheckTexts oddPaycheck(Draw &draw);

// calc's twelve result lines as a batch writes them: "N," and the texts, "," between them,
// CR LF at the end.
std::string batchLine(std::size_t row, const std::string &calcOutput);

// The fields of one CSV line without quotes (as the register writes numbers).
std::vector<std::string> splitCsvLine(const std::string &line);

// The lines of text split at "\r\n" (or at "\n" when crlf is false), the last one left out
// when it is empty.
std::vector<std::string> splitLines(const std::string &text, bool crlf = true);

// The 29 values a pay file's bytes hold, as its tokens.
std::vector<std::string> payFileTokens(const std::string &bytes);
