/*
 * Holds the program's help texts and hands them out by command. The char arrays are fixed at
 * compile time and the strings are built from them at program start, so a static initializer in
 * another file may run too early to read the strings. commandHelp gives a view into one of them,
 * and printHelp writes such a view and turns the outcome into an exit status.
 */
#include "cli/usage.h"

#include <string>

#include "cli/commands.h"
#include "cli/output.h"

namespace {

// The raw literal begins right after its opening parenthesis, so the text has no blank first line.
// Quotes and backslashes need no escape, but a closing parenthesis directly before a double quote
// would end it.
constexpr char usage[] = R"(usage:
  tolvane-cli calc [PROMPTS] [--write OUT] IN0 IN1 ... IN13
  tolvane-cli calc [PROMPTS] [--write OUT] --file PAYFILE
      PROMPTS: --other-pay TEXT  --holiday-worked TEXT  --double-time TEXT
  tolvane-cli w2 PAYFILE...
  tolvane-cli w2 --list LISTFILE
  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --pdf OUT.pdf|-
  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --layout
)";

// Opens with a line break on purpose: added to a text that ends in one, it leaves a blank line
// between them.
constexpr char status[] = R"(
Exit status: 0 done; 1 a document or standard output could not be read or
written; 2 a wrong command line (the usage on standard error).
)";

// The synopsis lines are typed here and again in usage, so a changed option has to be edited in
// both.
const std::string calcHelp = R"(usage:
  tolvane-cli calc [PROMPTS] [--write OUT] IN0 IN1 ... IN13
  tolvane-cli calc [PROMPTS] [--write OUT] --file PAYFILE
      PROMPTS: --other-pay TEXT  --holiday-worked TEXT  --double-time TEXT

Computes one paycheck as Pay Calculation does on a worksheet and prints its
twelve results, LABEL<TAB>TEXT, as the worksheet shows them.

The fourteen inputs, in order, each a worksheet text of at most 9 characters:
  IN0  straight hours                 IN7   withholding allowances
  IN1  overtime hours                 IN8   non-taxable deduction ($)
  IN2  holiday hours                  IN9   non-taxable deduction (%)
  IN3  vacation/sick hours            IN10  state tax percentage
  IN4  hourly wage                    IN11  local tax percentage
  IN5  shift differential (%)         IN12  taxable deduction ($)
  IN6  filing status: 1 single,       IN13  pay period: 1 weekly,
       2 married                            2 biweekly, 3 semimonthly

  --file PAYFILE         take the inputs and the last prompt answers from a pay
                         file, as Open and then Pay Calculation do
  --write OUT            also save the paycheck as the pay file OUT; an
                         existing OUT is left as it is (status 1)
  --other-pay TEXT       the answer to the Other Pay prompt
  --holiday-worked TEXT  the answer to the Holiday Hours prompt (asked only
                         when IN2 is not 0)
  --double-time TEXT     the answer to the Double Time Hours prompt (asked only
                         when IN1 is not 0)
  --help                 print this help

A prompt's answer holds at most 6 characters; a prompt whose option is missing
is cancelled and keeps its value. After a lone "--" every argument is an input.
)" + std::string(status);

// The field names stand in the order in which w2Command lists its boxes, and the limit of 100 is
// the one it checks for files named as arguments.
const std::string w2Help = R"(usage:
  tolvane-cli w2 PAYFILE...
  tolvane-cli w2 --list LISTFILE

Sums pay files (at most 100) into the ten money boxes of a W-2 form as W2
Calculation does, and prints them, FIELD<TAB>TEXT: Fed_Wage, Fed_Tax, SS_Wage,
SS_Tax, Med_Wage, Med_Tax, State_Wages, State_Tax, Local_Wages, Local_Tax. A
file that cannot be read or is no pay file is named on standard error and
skipped; the boxes of the others are printed, and the status is 1.

  --list LISTFILE  sum the pay files that a list file (a W-2 file's NAME.pfl)
                   names
  --help           print this help
)" + std::string(status);

// 179 is typed here and in printCommand's message, while the check itself takes the size of the
// comment's buffer; a change to that size must be carried to both texts.
const std::string printHelpText = R"(usage:
  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --pdf OUT.pdf|-
  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --layout

Prints a pay file as its pay report, or a W-2 file as its page of four W-2
forms, as Open and then Print do.

  --pdf OUT.pdf      write the page as a one-page US Letter PDF ("-": to
                     standard output); an existing OUT.pdf is replaced, never
                     by FILE itself
  --layout           list the page's drawing operations in 0.01-inch units
  --comment TEXT     the pay report's comment: at most 179 characters, all of
                     Windows-1252 (none: no comment)
  --date YYYY-MM-DD  the pay report's date (none: today)
  --help             print this help
)" + std::string(status);

} // namespace

// This and the two strings below are const, so they are visible to other files only because the
// header declares them extern.
const std::string CliUsage = usage;

// The first lines carry on the list that usage ends with, hence their indent. The literal is made
// a std::string because two char arrays cannot be added.
const std::string CliHelp = usage + std::string(R"(  tolvane-cli COMMAND --help
  tolvane-cli --help | --version

Computes Tolvane's paychecks and W-2 totals and prints its documents, without
a window.

  calc   compute one paycheck as Pay Calculation does on a worksheet
  w2     sum pay files into the money boxes of a W-2 form
  print  print a pay file's report or a W-2 file's page as a PDF, or list the
         page's drawing operations

Results go to standard output, messages to standard error.
)") + status;

// TOLVANE_VERSION must expand to a string literal, since the three pieces are joined by standing
// side by side.
const std::string CliVersion = "tolvane-cli " TOLVANE_VERSION "\n";

// Names are compared exactly, case included. The view needs no copy, as the strings last until the
// program ends.
std::string_view commandHelp(std::string_view command)
{
    if (command == "calc")
        return calcHelp;
    if (command == "w2")
        return w2Help;
    if (command == "print")
        return printHelpText;
    return {};
}

// Passes the text on as it stands, so it must bring its own final line break. The commands return
// this result as their own status.
int printHelp(std::string_view text)
{
    return writeStandardOutput(text) ? StatusDone : StatusDocumentFailed;
}
