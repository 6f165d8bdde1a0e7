// Writes the golden data of tests/golden/ from the program as it stands: run by
// scripts/golden-data only, never by the tests, which compare against what it wrote.
//
//   golden-data TOLVANE_CLI OUTDIR
//
// Each paycheck is computed twice, by tolvane-cli (its result lines and the pay file its
// --write saves) and here through the core's own steps (the bits of every pay variable);
// the two must agree on every text and byte, or nothing is written.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/asker.h"
#include "core/calc/calc.h"
#include "core/calc/paycalc.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "core/print/printout.h"

namespace {

// The program to run, set once by main. The child changes into the work folder before execv, and
// execv does not search PATH, so a relative path would be looked up from the work folder: pass an
// absolute one.
const char *cli = nullptr;
// The temporary folder, set by main before anything else uses it. The pay files of all paychecks
// gather here, and the later steps find them by name.
std::string work;

// Ends the whole run with status 1 from however deep a call, so the functions below need no error
// results. main's clean-up is then not reached, and the work folder stays with the files that led
// to the failure.
[[noreturn]] void die(const std::string &why)
{
    std::cerr << "golden-data: " << why << "\n";
    std::exit(1);
}

// Stands in for the user wherever the core wants to ask something: a question gets the answer that
// dismissed gives for its buttons, so the run does not wait for anyone.
class CancelAsker final : public Asker
{
    Answer answer(const Message &message) override { return dismissed(message.buttons); }
};

// Runs tolvane-cli in the work folder; its standard output, or nothing on a failure.
std::string runCli(const std::vector<std::string> &args)
{
    // The output goes through a file and not a pipe, so the parent can simply wait for the child
    // to end: a long output cannot fill a pipe and block both.
    const std::string outName = work + "/.out";
    const pid_t child = fork();
    if (child == 0) {
        // O_TRUNC matters because the same file serves every run; without it the tail of a longer
        // earlier output would remain after a shorter one.
        const int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Redirects standard output alone. Standard error stays that of this program, so messages
        // of tolvane-cli still reach the terminal.
        dup2(out, 1);
        // Changes the folder of the child alone, so a relative OUTDIR keeps its meaning in the
        // parent. The child leaves by _exit, which does not flush the stream buffers it inherited
        // from the parent a second time.
        if (chdir(work.c_str()) != 0)
            _exit(127);
        // By custom the first argument is the program itself, and execv needs a null after the
        // last. The pointers borrow from args, which stays alive until the child's image is
        // replaced.
        std::vector<char *> argv { const_cast<char *>(cli) };
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        // Returns only if the program could not be started; the 127 that follows then makes the
        // parent stop.
        execv(cli, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Both an end by a signal and a status other than 0 stop the run. The message reads args[0],
    // so callers have to pass at least the command word.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die("tolvane-cli failed: " + args[0] + " " + (args.size() > 1 ? args[1] : ""));
    std::ifstream in(outName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads in binary, since pay files are compared byte for byte. A file that cannot be opened stops
// the run, which is how computeByCli notices that tolvane-cli saved nothing.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        die("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces a file that is already there but does not create folders, so OUTDIR has to exist
// beforehand.
void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        die("cannot write " + path);
}

// The shortest hexadecimal text that reads back as the very same double, so that a difference in
// the last bit shows. to_chars writes no "0x" in front: 10 gives "1.4p+3", as 1.25 times 8.
std::string bits(double v)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    (void)ec;
    return std::string(buffer, end);
}

// Six decimals, as in a pay file: 14.25 gives "14.250000". The buffer is wide enough for any
// finite double: 309 digits before the point, a sign, the point and six decimals make 317
// characters.
std::string fixed(double v)
{
    char buffer[400];
    const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    (void)ec;
    return std::string(buffer, end);
}

// A slot of the transfer buffer is ten bytes, and a text may fill it without a closing zero.
// strnlen stops at the tenth byte, where strlen would run on into the next slot.
std::string slot(const char *text)
{
    return std::string(text, strnlen(text, 10));
}

// One case, started in one of two ways: by typed texts in inputs or by the values in given. Empty
// inputs choose the second way throughout. The table rows set the members by position, so their
// order here cannot change without rewriting the rows; a row's {} for the prompts leaves all three
// null.
struct Paycheck
{
    // Also the name of the pay file in the work folder, NAME.PT7, by which the W-2 sets refer to
    // it. It has to be unique, or a later paycheck would overwrite the file of an earlier one. The
    // pointer is borrowed, so its text has to outlive the row.
    const char *name;
    // Goes to the golden file as one field of a line, so it must hold neither a TAB nor a line
    // break.
    const char *why;
    // The 14 texts typed into a new worksheet; empty when the paycheck starts from a file.
    std::vector<std::string> inputs;
    // The texts accepted in Other Pay, Holiday Hours and Double Time Hours; null: cancelled.
    const char *prompts[3];
    // The 29 values of the pay file opened (calc --file).
    std::vector<double> given;
};

using In = std::vector<std::string>;

// Spread over both tables' brackets, every pay period code, the prompts and the mended rules.
// clang-format off
const std::vector<Paycheck> paychecks = {
    { "worked-example", "the worked example of the help", In { "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0", "1" }, {} },
    { "single-weekly-tax-free", "single, weekly, taxable wage under 50", In { "10", "0", "0", "0", "5.15", "0", "1", "1", "0", "0", "2.5", "0", "0", "1" }, {} },
    { "single-weekly-15", "single, weekly, 15 %", In { "37.25", "0", "0", "0", "8.75", "0", "1", "1", "0", "0", "3.07", "0.5", "0", "1" }, {} },
    { "single-weekly-28", "single, weekly, 28 %, overtime, shift and both deductions", In { "40", "6.5", "0", "0", "17.35", "3.5", "1", "2", "12.5", "1.25", "4.25", "1.5", "7.5", "1" }, {} },
    { "single-weekly-31", "single, weekly, 31 %, overtime counted double", In { "45", "10", "0", "0", "31.40", "0", "1", "3", "0", "2", "5.9", "2.1", "0", "1" }, { nullptr, nullptr, "3.5" } },
    { "single-weekly-36", "single, weekly, 36 %", In { "40", "0", "0", "8", "78.125", "0", "1", "4", "100", "0", "6", "0", "25", "1" }, {} },
    { "single-weekly-39.6", "single, weekly, 39.6 %, other pay", In { "60", "0", "0", "0", "120.5", "0", "1", "0", "0", "5", "7.75", "3", "0", "1" }, { "1500", nullptr, nullptr } },
    { "single-weekly-at-489", "single, weekly, taxable wage on the bound 489: still 15 %", In { "1", "0", "0", "0", "489", "0", "1", "0", "0", "0", "0", "0", "0", "1" }, {} },
    { "single-weekly-over-489", "single, weekly, a cent over the bound 489: 28 %", In { "1", "0", "0", "0", "489.01", "0", "1", "0", "0", "0", "0", "0", "0", "1" }, {} },
    { "married-weekly-tax-free", "married, weekly, taxable wage under 124", In { "20", "0", "0", "0", "6", "0", "2", "0", "0", "0", "3", "1", "0", "1" }, {} },
    { "married-weekly-15", "married, weekly, 15 %, holiday hours", In { "32", "0", "8", "0", "12.34", "0", "2", "2", "0", "0", "4.4", "0", "0", "1" }, { nullptr, "3", nullptr } },
    { "married-weekly-28", "married, weekly, 28 %, overtime", In { "40", "3", "0", "0", "29.99", "7", "2", "3", "0", "0", "3.3", "1.1", "0", "1" }, {} },
    { "married-weekly-31", "married, weekly, 31 %", In { "48", "0", "0", "0", "44.44", "0", "2", "1", "15.75", "0", "5", "0", "0", "1" }, {} },
    { "married-weekly-36", "married, weekly, 36 %, sick hours", In { "32", "0", "0", "8", "99.99", "0", "2", "5", "0", "3.5", "6.25", "0", "0", "1" }, {} },
    { "married-weekly-39.6", "married, weekly, 39.6 %", In { "50", "0", "0", "0", "133.33", "2.5", "2", "2", "0", "0", "8", "2.75", "50", "1" }, {} },
    { "married-weekly-at-851", "married, weekly, taxable wage on the bound 851", In { "1", "0", "0", "0", "851", "0", "2", "0", "0", "0", "0", "0", "0", "1" }, {} },
    { "single-biweekly-15", "single, biweekly, 15 %", In { "80", "0", "0", "0", "11.11", "0", "1", "1", "0", "0", "3", "1", "0", "2" }, {} },
    { "single-biweekly-31", "single, biweekly, 31 %, overtime", In { "80", "8", "0", "0", "35.5", "0", "1", "2", "0", "0", "4.5", "0", "0", "2" }, {} },
    { "single-biweekly-39.6", "single, biweekly, 39.6 %", In { "80", "0", "0", "0", "150.25", "0", "1", "0", "0", "0", "6", "1", "0", "2" }, {} },
    { "married-biweekly-tax-free", "married, biweekly, taxable wage under 248", In { "80", "0", "0", "0", "3.05", "0", "2", "0", "0", "0", "0", "0", "0", "2" }, {} },
    { "married-biweekly-28", "married, biweekly, 28 %", In { "80", "0", "0", "0", "27.27", "0", "2", "4", "0", "0", "3.75", "1.25", "0", "2" }, {} },
    { "married-biweekly-36", "married, biweekly, 36 %, holiday and overtime", In { "64", "4", "16", "0", "80", "0", "2", "2", "0", "0", "5", "0", "0", "2" }, { "200", "8", "1" } },
    { "single-semimonthly-15", "single, semimonthly, 15 %", In { "86.67", "0", "0", "0", "9.87", "0", "1", "1", "0", "0", "3", "0", "0", "3" }, {} },
    { "single-semimonthly-28", "single, semimonthly, 28 %", In { "86.67", "0", "0", "0", "21", "0", "1", "1", "0", "0", "3.5", "0.75", "0", "3" }, {} },
    { "single-semimonthly-36", "single, semimonthly, 36 %", In { "86.67", "0", "0", "0", "65", "4", "1", "3", "0", "0", "6", "0", "0", "3" }, {} },
    { "married-semimonthly-15", "married, semimonthly, 15 %", In { "86.67", "0", "0", "0", "14.2", "0", "2", "2", "0", "0", "4", "0", "0", "3" }, {} },
    { "married-semimonthly-31", "married, semimonthly, 31 %", In { "86.67", "0", "0", "0", "47.5", "0", "2", "0", "0", "0", "5.5", "1", "0", "3" }, {} },
    { "married-semimonthly-39.6", "married, semimonthly, 39.6 %", In { "86.67", "0", "0", "0", "140", "0", "2", "1", "0", "0", "7", "0", "0", "3" }, {} },
    { "period-0", "pay period 0 is weekly", In { "40", "0", "0", "0", "15.5", "0", "1", "1", "0", "0", "3", "0", "0", "0" }, {} },
    { "period-2.5", "pay period 2.5 is biweekly and saved as 2", In { "80", "0", "0", "0", "15.5", "0", "1", "1", "0", "0", "3", "0", "0", "2.5" }, {} },
    { "period-3.5", "pay period 3.5 is weekly", In { "40", "0", "0", "0", "15.5", "0", "2", "1", "0", "0", "3", "0", "0", "3.5" }, {} },
    { "period-negative", "pay period -2 is weekly", In { "40", "0", "0", "0", "15.5", "0", "2", "1", "0", "0", "3", "0", "0", "-2" }, {} },
    { "period-5", "pay period 5 is weekly", In { "40", "0", "0", "0", "15.5", "0", "1", "0", "0", "0", "0", "0", "0", "5" }, {} },
    { "period-2.9999", "pay period 2.9999 is biweekly", In { "80", "0", "0", "0", "15.5", "0", "2", "0", "0", "0", "0", "0", "0", "2.9999" }, {} },
    { "status-0", "filing status 0 is single and saved as 0", In { "40", "0", "0", "0", "20", "0", "0", "1", "0", "0", "5", "0", "0", "1" }, {} },
    { "status-3", "filing status 3 withholds no income tax", In { "40", "0", "0", "0", "20", "0", "3", "1", "0", "0", "5", "0", "0", "1" }, {} },
    { "status-1.7", "filing status 1.7 is single", In { "40", "0", "0", "0", "20", "0", "1.7", "1", "0", "0", "5", "0", "0", "1" }, {} },
    { "status-2.2", "filing status 2.2 is married", In { "40", "0", "0", "0", "20", "0", "2.2", "1", "0", "0", "5", "0", "0", "1" }, {} },
    { "zero-wage", "a zero wage clears nothing more: other pay is taxed and paid", In { "40", "0", "0", "0", "0", "0", "1", "0", "0", "0", "10", "2", "5", "2" }, { "100", nullptr, nullptr } },
    { "texts-c-grammar", "texts by the decimal grammar: an exponent, a sign, a point first, trailing letters", In { "4e1", "+2.5", "0", "0", ".5e2", "0", "1", "1", "12abc", "0", "3", "1", "0", "1" }, {} },
    { "texts-not-numbers", "inf, nan, hexadecimal and out of range read as 0", In { "40", "inf", "nan", "0x1p3", "12.5", "1e999", "1", "1", "0", "0", "INF", "0", "0", "1" }, {} },
    { "tiny-results", "results below 0.10 show 00. and two decimals", In { "3", "0", "0", "0", ".01", "0", "1", "0", "0", "0", "3", "1", "0", "1" }, {} },
    { "huge-results", "results of 100,000,000 and more show eight stars", In { "999999", "0", "0", "0", "999", "0", "2", "0", "0", "0", "3", "1", "0", "1" }, {} },
    { "negative-results", "deductions above the gross: a negative net pay shows no sign", In { "10", "0", "0", "0", "10", "0", "1", "0", "300", "0", "2", "0", "40", "1" }, {} },
    { "negative-hours", "negative hours give negative pay", In { "-5", "0", "0", "0", "12", "0", "1", "0", "0", "0", "3", "1", "0", "1" }, {} },
    { "allowances-11", "eleven allowances deduct eleven", In { "100", "0", "0", "0", "30", "0", "1", "11", "0", "0", "0", "0", "0", "1" }, {} },
    { "allowances-25-biweekly", "25 allowances, biweekly", In { "100", "0", "0", "0", "30", "0", "2", "25", "0", "0", "0", "0", "0", "2" }, {} },
    { "allowances-9-semimonthly", "nine allowances deduct more than the semimonthly wage", In { "86.67", "0", "0", "0", "10.11", "0", "1", "9", "0", "0", "2", "0", "0", "3" }, {} },
    { "allowances-17-semimonthly", "seventeen allowances, semimonthly", In { "86.67", "0", "0", "0", "25", "0", "2", "17", "0", "0", "3", "1", "0", "3" }, {} },
    { "allowances-negative", "a negative count deducts nothing", In { "40", "0", "0", "0", "20", "0", "1", "-2", "0", "0", "0", "0", "0", "1" }, {} },
    { "allowances-typed-9.5", "9.5 allowances typed deduct nine and are saved as typed", In { "40", "0", "0", "0", "20", "0", "1", "9.5", "0", "0", "0", "0", "0", "1" }, {} },
    { "overflow", "amounts beyond a double's range become 0", In { "1e200", "1e200", "0", "0", "1e200", "0", "1", "0", "0", "0", "3", "0", "0", "1" }, {} },
    { "prompts-not-shown", "holiday and double-time answers without such hours are not asked", In { "40", "0", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0", "1" }, { "12.5", "4", "2" } },
    { "prompts-typed-stars", "typed stars read as 0", In { "40", "2", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0", "1" }, { "***", nullptr, "**" } },
    { "file-worked-example", "the worked example's pay file opened and computed again", In {}, {}, { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1, 14.25, 4.75, 36.3375, 56.394, 400, 75, 0, 0, 0, 25, 475, 363.2685, 425.96, 2, 0 } },
    { "file-allowances-9.5", "a file's 9.5 allowances show 9 and deduct nine", In {}, {}, { 40, 0, 0, 0, 20, 0, 1, 9.5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { "file-allowances-0.5", "a file's 0.5 allowances show 0 and deduct none", In {}, {}, { 40, 0, 0, 0, 20, 0, 2, 0.5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { "file-allowances-negative", "a file's -3 allowances show 0", In {}, {}, { 40, 0, 0, 0, 20, 0, 1, -3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { "file-starred-inputs", "starred inputs left as shown keep their values", In {}, {}, { 123456789, 0, 0, 0, 0.5, 0, 1, 0, 0, 0, 3, 0, 0, 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { "file-small-inputs", "inputs below 0.10 show their cut decimals and read back cut", In {}, {}, { 40.005, 0.059, 0, 0, 10.129, 0.004, 1, 1, 0, 0, 3.999, 0.05, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { "file-prompts-kept", "prompts cancelled keep the file's other pay and hours", In {}, {}, { 40, 6, 10, 0, 11.5, 0, 2, 1, 0, 0, 3, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77.7, 0, 0, 0, 2.5, 4 } },
    { "file-prompt-rounded", "a prompt shows 123456.4 as 123456, which reads as typed", In {}, { "123456", nullptr, nullptr }, { 40, 0, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 123456.4, 0, 0, 0, 0, 0 } },
    { "file-prompt-starred", "a starred prompt text accepted as shown keeps its value", In {}, { "******", nullptr, nullptr }, { 40, 0, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2500000, 0, 0, 0, 0, 0 } },
};

// Paychecks with every input of its own, none round: a formula whose order of operations
// changes moves the last bits of most of them. Drawn from a fixed sequence, so that the
// same rows come out every time.
std::vector<Paycheck> mixedPaychecks()
{
    // Owns the texts that the rows point to. A deque does not move its elements when it grows at
    // the end, so each c_str() taken below stays valid; a vector would move them and leave the
    // pointers dangling. It is static because the rows outlive this call.
    static std::deque<std::string> texts;
    // Any change to this seed, to the formula below or to the number or order of the draws gives
    // other paychecks, and so other golden data, from that point on.
    std::uint64_t state = 19960905;
    // Steps a linear congruential generator, whose unsigned product wraps at 64 bits by design.
    // The top 53 bits divided by 2 to the 53rd give a fraction from 0 to just under 1, which is
    // spread over low to high: a fraction of 0.25 in next(0, 60, 2) gives "15.00". Rounding to the
    // decimals can reach high itself.
    const auto next = [&](double low, double high, int decimals) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, low + unit * (high - low));
        return std::string(buffer);
    };
    std::vector<Paycheck> rows;
    // The 48 is repeated in allW2Sets, which asks for mixed-1 to mixed-48; the two have to change
    // together.
    for (int k = 0; k < 48; ++k) {
        // Status changes with each row and period with every second one, so the six pairs come
        // round in turn: k = 0 to 5 gives 1/1, 2/1, 1/2, 2/2, 1/3, 2/3. In 48 rows each pair
        // appears eight times.
        const int status = 1 + k % 2;
        const int period = 1 + (k / 2) % 3;
        // Stretches the hours to the pay period: 20 to 44 for a week, 44 to 96.8 for the two
        // longer periods.
        const double weeks = period == 1 ? 1 : 2.2;
        // Overtime and holiday hours are drawn ahead of the row because they also bound the prompt
        // answers below. Their lower limits are above 0, so that both prompts have hours to ask
        // about.
        const std::string overtime = next(0.25, 15, 2);
        const std::string holiday = next(0.5, 16, 2);
        // Braces and not parentheses: a braced list is evaluated from left to right, so the draws
        // fall on the same fields with every compiler. Allowances are not drawn but counted, k %
        // 15, which runs from 0 to 14.
        In inputs { next(20 * weeks, 44 * weeks, 2), overtime, holiday, next(0, 8, 2),
                    next(5, 160, 3), next(0, 10, 2), std::to_string(status),
                    std::to_string(k % 15), next(0, 60, 2), next(0, 8, 2), next(0, 9, 3),
                    next(0, 4, 3), next(0, 80, 2), std::to_string(period) };
        // Counted from 1, as the W-2 sets name them: k = 0 is mixed-1 and k = 47 is mixed-48.
        texts.push_back("mixed-" + std::to_string(k + 1));
        const char *name = texts.back().c_str();
        texts.push_back(std::string(status == 1 ? "single" : "married") + ", pay period "
                        + std::to_string(period) + ", every input and prompt of its own");
        const char *why = texts.back().c_str();
        texts.push_back(next(0, 400, 2));
        const char *other = texts.back().c_str();
        // Drawn from 0 up to the row's own holiday hours and rounded to one decimal; the hours
        // counted double are drawn from the overtime in the same way.
        texts.push_back(next(0, std::atof(holiday.c_str()), 1));
        const char *worked = texts.back().c_str();
        texts.push_back(next(0, std::atof(overtime.c_str()), 1));
        const char *twice = texts.back().c_str();
        // The empty last member is given: these rows take the path of typed texts.
        rows.push_back({ name, why, inputs, { other, worked, twice }, {} });
    }
    return rows;
}

std::vector<Paycheck> allPaychecks()
{
    // The table's rows come first and the mixed ones after them, which fixes the order of the
    // records in the golden file.
    std::vector<Paycheck> all = paychecks;
    for (const Paycheck &p : mixedPaychecks())
        all.push_back(p);
    return all;
}

// A list of pay files to be summed into one W-2. The files are paycheck names without ".PT7", and
// each must be a paycheck that writePaychecks has already computed, because that is where the file
// comes from. A name may stand in the list twice and is then summed twice.
struct W2Set
{
    const char *name;
    const char *why;
    std::vector<std::string> files;
};

// Renaming a paycheck means renaming it here as well: a name is turned straight into a file name,
// and nothing checks it against the paychecks beforehand.
const std::vector<W2Set> w2Sets = {
    { "worked-example-twice", "one file listed twice is summed twice", { "worked-example", "worked-example" } },
    { "single-weekly-year", "a single earner's weeks", { "single-weekly-15", "single-weekly-28", "single-weekly-31", "single-weekly-36", "period-0", "status-0" } },
    { "married-deductions", "married, with both non-taxable deductions", { "married-weekly-28", "married-weekly-31", "married-weekly-36", "married-weekly-39.6", "married-biweekly-36", "single-weekly-28" } },
    { "over-the-wage-base", "social security stops at the wage base", { "single-weekly-39.6", "married-weekly-39.6", "single-biweekly-39.6", "married-semimonthly-39.6", "single-biweekly-39.6", "married-semimonthly-39.6", "single-weekly-39.6" } },
    { "too-large-to-show", "boxes of 100,000,000 and more show eleven stars", { "worked-example", "huge-results" } },
    { "every-bracket", "every bracket of both tables in every pay period", { "single-weekly-tax-free", "single-weekly-15", "single-weekly-28", "single-weekly-31", "single-weekly-36", "single-weekly-39.6", "married-weekly-tax-free", "married-weekly-15", "married-weekly-28", "married-weekly-31", "married-weekly-36", "married-weekly-39.6", "single-biweekly-15", "single-biweekly-31", "single-biweekly-39.6", "married-biweekly-tax-free", "married-biweekly-28", "married-biweekly-36", "single-semimonthly-15", "single-semimonthly-28", "single-semimonthly-36", "married-semimonthly-15", "married-semimonthly-31", "married-semimonthly-39.6" } },
    { "mixed", "the paychecks with every input of their own, together", { "mixed-1", "mixed-2", "mixed-3", "mixed-4", "mixed-5", "mixed-6", "mixed-7", "mixed-8", "mixed-9", "mixed-10", "mixed-11", "mixed-12", "mixed-13", "mixed-14", "mixed-15", "mixed-16", "mixed-17", "mixed-18", "mixed-19", "mixed-20", "mixed-21", "mixed-22", "mixed-23", "mixed-24" } },
    { "negative-and-tiny", "negative and tiny amounts", { "negative-results", "negative-hours", "tiny-results", "zero-wage" } },
};
// clang-format on

// Each mixed paycheck's pay file alone, as on a W-2 of one pay period: a sum of many files
// keeps only the high bits of each.
std::vector<W2Set> allW2Sets()
{
    // Gives 56 sets: the eight of the table and then one for each of the 48 mixed paychecks.
    std::vector<W2Set> all = w2Sets;
    for (int k = 1; k <= 48; ++k) {
        const std::string name = "mixed-" + std::to_string(k);
        // The set keeps a bare pointer while name ends with this turn of the loop, so strdup makes
        // a copy that lasts until the program ends.
        all.push_back(
                { strdup(name.c_str()), "one pay file with every input of its own", { name } });
    }
    return all;
}

// What a paycheck gave: the bits after Calc, the saved values, the result texts.
struct Computed
{
    // Filled by computeHere alone. tolvane-cli prints texts and no bits, so this member takes no
    // part in the comparison of the two.
    std::string bits;
    std::string payfile;
    std::vector<std::string> results;
};

// The list must hold exactly 29 values: fewer would leave the end of the array unset, and more
// would be copied past it.
std::string givenBytes(const std::vector<double> &given)
{
    double values[29];
    std::copy(given.begin(), given.end(), values);
    return PayFileBytes(values);
}

// Pay Calculation on a worksheet, then Save As, through the core's steps.
Computed computeHere(const Paycheck &p)
{
    // The core works on globals such as V and TMainDlgTransferBuffer, which all paychecks share.
    // Without the reset a paycheck could take over pay or hours from the one before it.
    ResetGlobals();
    CancelAsker ask;
    // Remembers which inputs of an opened file show as stars. For typed texts it stays empty, so
    // KeepStarredInputs has nothing to bring back there.
    StarredInputs starred {};
    if (p.inputs.empty()) {
        // The values take the way of a real file, written and then opened, so that they pass
        // through the six decimals of the format before the calculation as they do for a user.
        const std::string path = work + "/given.PT7";
        writeFile(path, givenBytes(p.given));
        if (File(FileOpen, path.c_str(), PayDocumentKind, ask) != PayFileRead)
            die(std::string("cannot open the given file of ") + p.name);
        // Turns the file's values into the texts on show, which are read back below. This is why
        // small inputs come back cut, and why starred ones have to be noted now, while their
        // values are still there.
        UpdateBuffer(BufferAll);
        NoteStarredInputs(starred);
    } else {
        // Each slot is cleared and gets at most nine characters, so the tenth byte remains zero
        // and closes the text. Longer inputs would be cut here.
        for (int i = 0; i < 14; ++i) {
            std::memset(TMainDlgTransferBuffer.Edit[i], 0, 10);
            std::strncpy(TMainDlgTransferBuffer.Edit[i],
                         p.inputs[static_cast<std::size_t>(i)].c_str(), 9);
        }
        for (auto &s : TMainDlgTransferBuffer.Static)
            std::strcpy(s, "0.00");
    }
    // Has to come before the calculation, which works on the variables and not on the texts. Stars
    // read as 0, so the next line must follow at once to restore the noted values, as for the
    // 123456789 hours of file-starred-inputs.
    UpdateVariables(VariablesFromInputs);
    KeepStarredInputs(starred);
    // Plays the user at the prompts. The text that a prompt shows is ignored; the answer comes
    // from the row, whichever prompts are asked and in whatever order.
    PayCalculation([&](const PayPrompt &prompt, const std::string &) -> std::optional<std::string> {
        // Places 0, 1 and 2 match Paycheck::prompts and promptOptions. Whatever is neither other
        // pay nor holiday hours counts as double time, so a fourth kind of prompt would need a
        // case of its own here.
        const int k = prompt.index == OtherPayPrompt.index       ? 0
                : prompt.index == HolidayHoursWorkedPrompt.index ? 1
                                                                 : 2;
        // No text means that the prompt is cancelled, which is not the same as an accepted "0": a
        // cancelled prompt leaves an opened file's value in place, as file-prompts-kept shows.
        if (!p.prompts[k])
            return std::nullopt;
        return std::string(p.prompts[k]);
    });
    Computed c;
    // Taken before the inputs are read again below, so that they show the state right after the
    // calculation.
    for (int i = 0; i < 29; ++i)
        c.bits += (i ? "\t" : "") + bits(V[i]);
    for (const auto &s : TMainDlgTransferBuffer.Static)
        c.results.push_back(slot(s));
    // Saving reads the inputs from their texts once more, and stars would again come out as 0
    // without the second restore.
    UpdateVariables(VariablesFromInputs);
    KeepStarredInputs(starred);
    c.payfile = PayFileBytes(V);
    return c;
}

// These have to match the labels of tolvane-cli letter for letter, spelling included, and stand in
// the order of the Static slots. A corrected spelling there needs the same one here.
const char *resultLabels[12] = { "State",        "Local",        "FICA",        "Income",
                                 "Straight Pay", "Overtime Pay", "Holiday Pay", "Sick/Vaction Pay",
                                 "Shift Pay",    "Other Pay",    "Gross Pay",   "Net Pay" };
// Runs parallel to Paycheck::prompts: place k holds the option for answer k.
const char *promptOptions[3] = { "--other-pay", "--holiday-worked", "--double-time" };

Computed computeByCli(const Paycheck &p)
{
    std::vector<std::string> args { "calc" };
    // A null answer adds no option at all, so tolvane-cli takes that prompt as cancelled, as the
    // lambda in computeHere does.
    for (int k = 0; k < 3; ++k)
        if (p.prompts[k]) {
            args.push_back(promptOptions[k]);
            args.push_back(p.prompts[k]);
        }
    // Removes the file of the paycheck before. If tolvane-cli ended well but saved nothing,
    // readFile would otherwise pick up the old bytes instead of stopping the run.
    unlink((work + "/out.PT7").c_str());
    args.push_back("--write");
    args.push_back("out.PT7");
    if (p.inputs.empty()) {
        // The same bytes that computeHere opens, so both ways start from the same values.
        writeFile(work + "/given.PT7", givenBytes(p.given));
        args.push_back("--file");
        args.push_back("given.PT7");
    } else {
        args.insert(args.end(), p.inputs.begin(), p.inputs.end());
    }
    const std::string out = runCli(args);
    Computed c;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        // Expects the lines in label order and stops at the first stranger. The count is tested
        // first: after twelve lines the index would lie beyond resultLabels.
        if (c.results.size() >= 12 || line.substr(0, tab) != resultLabels[c.results.size()])
            die(std::string("unexpected result line of ") + p.name + ": " + line);
        c.results.push_back(line.substr(tab + 1));
    }
    c.payfile = readFile(work + "/out.PT7");
    return c;
}

// The 29 values of pay file bytes, one a field.
std::string payfileFields(const std::string &bytes)
{
    // A search from the back limited to position 0 tests the start alone. Empty bytes fail that
    // first test, so back() is not called on an empty string.
    if (bytes.rfind("tolvane  ", 0) != 0 || bytes.back() != ' ')
        die("not a pay file: " + bytes);
    // Drops the nine characters of the head and the one space at the end: "tolvane  1.000000
    // 2.000000 " has 27 bytes, of which the 17 from position 9 are kept. The single space between
    // the values then becomes a TAB.
    std::string fields = bytes.substr(9, bytes.size() - 10);
    std::replace(fields.begin(), fields.end(), ' ', '\t');
    return fields;
}

std::string joined(const std::vector<std::string> &texts)
{
    // The TAB goes in once there is something before it, so the first text should not be empty: it
    // would leave no field behind. An empty list gives an empty string.
    std::string s;
    for (const std::string &t : texts)
        s += (s.empty() ? "" : "\t") + t;
    return s;
}

// Besides the golden file it leaves each paycheck's pay file in the work folder, which
// writeW2Totals and writePages read. It therefore has to run before both.
void writePaychecks(const std::string &outDir)
{
    std::string text =
            "# Golden paychecks: what Pay Calculation and Save As gave for each, to the bit. "
            "Written\n"
            "# by scripts/golden-data from the program as it stood; the tests only read it.\n"
            "#\n"
            "#   paycheck  NAME<TAB>what it shows\n"
            "#   inputs    the 14 texts typed into a new worksheet (calc IN0 ... IN13), or\n"
            "#   given     the 29 values of the pay file opened (calc --file)\n"
            "#   prompts   the texts accepted in Other Pay, Holiday Hours and Double Time Hours;\n"
            "#             \"-\": cancelled, or not asked\n"
            "#   bits      the 29 pay variables after Calc, as hexadecimal floating point (%a)\n"
            "#   payfile   the 29 values of the pay file Save As then writes, as %lf writes them\n"
            "#   results   the 12 result texts of the worksheet\n"
            "# Fields are separated by one TAB.\n";
    for (const Paycheck &p : allPaychecks()) {
        const Computed here = computeHere(p);
        const Computed byCli = computeByCli(p);
        // Texts and file bytes must both be equal. This guards against a golden file that records
        // one of the two programs while the other computes something else.
        if (here.results != byCli.results || here.payfile != byCli.payfile)
            die(std::string("the core's steps and tolvane-cli differ on ") + p.name);
        writeFile(work + "/" + p.name + ".PT7", here.payfile);
        text += std::string("\npaycheck\t") + p.name + "\t" + p.why + "\n";
        if (p.inputs.empty()) {
            std::vector<std::string> given;
            // Written with six decimals, as the pay file holds them, while typed inputs go out
            // exactly as typed, "4e1" and "12abc" included.
            for (double v : p.given)
                given.push_back(fixed(v));
            text += "given\t" + joined(given) + "\n";
        } else {
            text += "inputs\t" + joined(p.inputs) + "\n";
        }
        text += "prompts";
        // Adds three fields for every paycheck, with "-" in place of a null, so that the position
        // still tells which prompt an answer belongs to.
        for (const char *prompt : p.prompts)
            text += std::string("\t") + (prompt ? prompt : "-");
        text += "\nbits\t" + here.bits + "\n";
        text += "payfile\t" + payfileFields(here.payfile) + "\n";
        text += "results\t" + joined(here.results) + "\n";
    }
    // Reached after all paychecks have agreed. A difference found earlier ends the run with the
    // previous paychecks.txt untouched.
    writeFile(outDir + "/paychecks.txt", text);
}

// The money boxes hold up to 12 bytes and may lack a closing zero when full, hence the limit.
std::string box(const char *b)
{
    return std::string(b, strnlen(b, 12));
}

void writeW2Totals(const std::string &outDir)
{
    std::string text =
            "# Golden W-2 totals of sets of the golden paychecks' pay files, to the bit. Written "
            "by\n"
            "# scripts/golden-data from the program as it stood; the tests only read it.\n"
            "#\n"
            "#   w2      NAME<TAB>what it shows\n"
            "#   files   the paychecks whose pay files are summed, in list order\n"
            "#   totals  TGross, TIncomeTax, TFICA, TMED, TStateTax and TLocalTax as hexadecimal\n"
            "#           floating point (%a)\n"
            "#   boxes   the ten money boxes' texts, Fed_Wage to Local_Tax in record order\n";
    // Has to keep the order of the boxes list below, since name k is printed with box k.
    // tolvane-cli must print its lines in this order too.
    const char *names[10] = { "Fed_Wage", "Fed_Tax",     "SS_Wage",   "SS_Tax",      "Med_Wage",
                              "Med_Tax",  "State_Wages", "State_Tax", "Local_Wages", "Local_Tax" };
    for (const W2Set &set : allW2Sets()) {
        std::vector<std::string> paths;
        std::vector<std::string> args { "w2" };
        for (const std::string &f : set.files) {
            // The core gets full paths because this program does not change its folder;
            // tolvane-cli gets bare names because it runs in the work folder.
            paths.push_back(work + "/" + f + ".PT7");
            args.push_back(f + ".PT7");
        }
        // The totals are globals that the summing adds to, so each set has to begin from a fresh
        // state.
        ResetGlobals();
        CancelAsker ask;
        SumPayFiles(paths, ask);
        // Comes after the summing: the box texts read below are made from the finished totals.
        WriteW2Totals();
        const TTransferBuffer3 &w = TW2TransferBuffer;
        const std::vector<std::string> boxes { box(w.Fed_Wage),    box(w.Fed_Tax),
                                               box(w.SS_Wage),     box(w.SS_Tax),
                                               box(w.Med_Wage),    box(w.Med_Tax),
                                               box(w.State_Wages), box(w.State_Tax),
                                               box(w.Local_Wages), box(w.Local_Tax) };
        std::string expectedOut;
        for (int k = 0; k < 10; ++k)
            expectedOut += std::string(names[k]) + "\t" + boxes[static_cast<std::size_t>(k)] + "\n";
        // Compares the whole output at once, so a missing line, an extra one or a different order
        // counts as a difference just as a wrong amount does.
        if (runCli(args) != expectedOut)
            die(std::string("the core's totals and tolvane-cli differ on ") + set.name);
        text += std::string("\nw2\t") + set.name + "\t" + set.why + "\n";
        text += "files\t" + joined(set.files) + "\n";
        text += "totals";
        // Read straight from the globals, since the box texts are rounded and would hide a change
        // in the last bits.
        for (double t : { TGross, TIncomeTax, TFICA, TMED, TStateTax, TLocalTax })
            text += "\t" + bits(t);
        text += "\nboxes\t" + joined(boxes) + "\n";
    }
    // By now paychecks.txt has already been written, so a difference in the totals leaves the new
    // paychecks beside the old totals.
    writeFile(outDir + "/w2totals.txt", text);
}

void writePages(const std::string &outDir)
{
    // The worked example's report as tolvane-cli prints it, with a comment of two lines.
    const std::string report =
            runCli({ "print", "worked-example.PT7", "--date", "1996-09-05", "--comment",
                     "Week 36: forty hours and five of overtime at 10.00; state 3 %, local 1 %. "
                     "Caf\xc3\xa9 on the house.",
                     "--layout" });
    // The layout is taken from tolvane-cli alone; the zero report below is also made by the core
    // and compared before it is written.
    writeFile(outDir + "/report-worked-example.layout", report);

    // The report of a pay file of zeros, no comment.
    const double zero[29] = {};
    // Goes to the work folder because tolvane-cli looks for the file there.
    writeFile(work + "/zero.PT7", PayFileBytes(zero));
    const std::string zeroReport =
            runCli({ "print", "zero.PT7", "--date", "1996-09-05", "--layout" });
    // The date is given on both sides, so the page does not depend on the day of the run.
    if (zeroReport != LayoutText(ReportPrint(zero, "", { 1996, 9, 5 })))
        die("the zero report differs between the core and tolvane-cli");
    writeFile(outDir + "/report-zero.layout", zeroReport);

    // A W-2 file as the form saves it, and its page.
    TTransferBuffer3 r {};
    // Copies at most size - 1 characters into a record that starts as zeros, so the last byte
    // stays zero and the text is closed. A longer text is cut without notice.
    const auto put = [](char *field, std::size_t size, const char *text) {
        std::strncpy(field, text, size - 1);
    };
// sizeof takes the width from the record's own array, so no width is written here. It works for a
// char array; for a pointer it would give the size of the pointer.
#define PUT(field, text) put(r.field, sizeof r.field, text)
    PUT(Control_Number, "C-1996-07");
    PUT(Emp_ID_Number, "31-4159265");
    PUT(Emp_Name, "Harrow & Finch Joinery");
    PUT(Emp_Street, "12 Mill Race Road");
    PUT(Emp_City, "Dayton");
    PUT(Emp_State, "OH");
    PUT(Emp_Zip, "45402");
    PUT(Empe_SSN, "123-45-6789");
    PUT(Empe_FName, "Mara");
    PUT(Empe_MI, "J");
    PUT(Empe_LName, "Ostrander");
    PUT(Empe_Street, "7 Linden Court, Apt. 3");
    PUT(Empe_City, "Kettering");
    PUT(Empe_State, "OH");
    PUT(Empe_Zip, "45429");
    // The amounts are plain texts that nothing here computes, but they fit a year of the worked
    // example: 52 times 475.00 is 24700.00, and 52 times 56.39 is 2932.28 of income tax.
    PUT(Fed_Wage, "24700.00");
    PUT(Fed_Tax, "2932.28");
    PUT(SS_Wage, "24700.00");
    PUT(SS_Tax, "1531.40");
    PUT(Med_Wage, "24700.00");
    PUT(Med_Tax, "358.15");
    // Three unlike amounts for boxes 9, 8 and 7, in that order: if two of these boxes were swapped
    // on the page, the layout would show it.
    PUT(A_EIC, "9.99");
    PUT(A_Tips, "8.88");
    PUT(SS_Tips, "7.77");
    PUT(Dep_Care_Ben, "500.00");
    PUT(NonQ_Plans, "0.00");
    PUT(Non1_Ben, "12.50");
    PUT(Other, "3.00");
    PUT(Tax_State, "OH");
    PUT(State_Emp_ID, "OH-2718281");
    PUT(State_Wages, "24700.00");
    PUT(State_Tax, "741.00");
    PUT(Local_Name, "Kettering");
    PUT(Local_Wages, "24700.00");
    PUT(Local_Tax, "247.00");
#undef PUT
    // The same bytes go to two places: to OUTDIR as golden data, and to the work folder for
    // tolvane-cli to print.
    writeFile(outDir + "/ostrander.w2", W2FileBytes(r));
    writeFile(work + "/ostrander.w2", W2FileBytes(r));
    writeFile(outDir + "/w2-ostrander.layout", runCli({ "print", "ostrander.w2", "--layout" }));

    // The desktop's new W-2 form printed as it is: every field empty.
    writeFile(outDir + "/w2-empty.layout", LayoutText(W2Print(TTransferBuffer3 {})));

    // Every field filled to its width, field k with the k-th character of this row.
    const char fills[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi";
    // One letter for each field, not counting the zero that closes the literal: 26 capitals and
    // the nine from a to i. A new field needs a new letter here, or the loop below would leave it
    // out.
    static_assert(sizeof fills - 1 == 35);
    TTransferBuffer3 full {};
    for (int k = 0; k < 35; ++k)
        std::memset(W2FieldText(full, W2Fields[k]), fills[k],
                    static_cast<std::size_t>(W2Fields[k].width));
    writeFile(outDir + "/w2-full.layout", LayoutText(W2Print(full)));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        die("usage: golden-data TOLVANE_CLI OUTDIR");
    cli = argv[1];
    // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
    // six X.
    char pattern[] = "/tmp/golden-data-XXXXXX";
    if (!mkdtemp(pattern))
        die("cannot make a work folder");
    work = pattern;
    // The order is needed: the totals sum the pay files that this call leaves in the work folder,
    // and the pages print worked-example.PT7 from there.
    writePaychecks(argv[2]);
    writeW2Totals(argv[2]);
    writePages(argv[2]);
    // Reached when all three steps have succeeded; a run that stopped in die keeps its folder.
    std::filesystem::remove_all(work);
    return 0;
}
