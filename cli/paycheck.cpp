/*
 * Computes one paycheck through the global worksheet buffer and the global variables V. typeInputs
 * or showOpened fills the worksheet, then calculate reads it back into V, runs PayCalculation and
 * copies the results out. Every Paycheck object works on the same globals, so one paycheck must be
 * finished before the next begins. computePaycheck does these steps for a command line that
 * paycheckLineError has already accepted.
 */
#include "cli/paycheck.h"

#include "cli/cliasker.h"
#include "cli/output.h"
#include "cli/text.h"
#include "core/calc/paycalc.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "core/include/names.h"
#include "core/include/slottext.h"

namespace {

// What a worksheet field holds of a text: its first 9 characters.
constexpr std::size_t FieldChars = sizeof TMainDlgTransferBuffer.Edit[0] - 1;

// computePaycheck picks these by position, in the order of the fields of PromptAnswers.
constexpr const char *PromptOptions[3] = { "--other-pay", "--holiday-worked", "--double-time" };

// A prompt's option gives the text typed and accepted with OK; a prompt without its option
// is cancelled.
std::optional<std::string> promptAnswer(const CommandLine &line, const char *option)
{
    const auto it = line.options.find(option);
    if (it == line.options.end())
        return std::nullopt;
    std::string text;
    commandLineToCp1252(it->second, text);
    return text;
}

} // namespace

void Paycheck::typeInputs(const std::array<std::string, PayInputCount> &texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        PutSlotText(TMainDlgTransferBuffer.Edit[i], texts[i]);
        const bool longer = m_length == TextLength::Whole && texts[i].size() > FieldChars;
        // A text that fits clears its entry, so no long text from an earlier call is left to
        // override it.
        m_long[i] = longer ? texts[i] : std::string();
    }
    for (auto &slot : TMainDlgTransferBuffer.Static)
        PutSlotText(slot, "0.00");
}

void Paycheck::showOpened()
{
    ShowPayFile(m_starred);
    // The opened file replaces what was typed, so no typed text may override its values in
    // readInputs.
    m_long = {};
}

void Paycheck::readInputs()
{
    // The worksheet must be read first, as the loop then replaces the values of cut texts. With
    // "40.1234567" typed under Whole, the field has room for 9 of the 10 characters, and V gets
    // the number read from all 10.
    ReadWorksheetInputs(m_starred);
    for (std::size_t i = 0; i < m_long.size(); ++i)
        if (!m_long[i].empty())
            V[StraightHours + i] = ReadNumber(m_long[i]);
}

std::array<std::string, PayResultCount> Paycheck::calculate(const PromptAnswers &answers,
                                                            CalcTrace *trace)
{
    readInputs();
    // npos sets no limit on a prompt's text.
    const std::size_t promptChars =
            m_length == TextLength::Whole ? std::string::npos : std::size_t(PromptChars);
    PayCalculation(
            [&answers](const PayPrompt &prompt, const std::string &) {
                switch (prompt.index) {
                case OtherPayPrompt.index:
                    return answers.otherPay;
                case HolidayHoursWorkedPrompt.index:
                    return answers.holidayWorked;
                default:
                    return answers.doubleTime;
                }
            },
            trace, promptChars);
    // Copies, so they stay valid when the next paycheck overwrites the worksheet.
    std::array<std::string, PayResultCount> results;
    for (std::size_t j = 0; j < results.size(); ++j)
        results[j] = SlotText(TMainDlgTransferBuffer.Static[j]);
    return results;
}

const std::set<std::string> &paycheckOptions()
{
    static const std::set<std::string> options = { "--other-pay", "--holiday-worked",
                                                   "--double-time", "--file" };
    return options;
}

// Checks the source of the inputs, then their number, then the lengths, and gives the first fault
// found. A text that is too long is refused, not cut to fit. Lengths are counted on the text as
// given, before its conversion to 8-bit.
std::string paycheckLineError(const CommandLine &line, const std::string &command)
{
    const bool fromFile = line.has("--file");
    if (fromFile && !line.inputs.empty())
        return command + " --file takes no input texts";
    if (!fromFile && line.inputs.size() != PayInputCount)
        return command + " takes 14 input texts";
    for (const std::string &input : line.inputs)
        if (characterCount(input) > 9)
            return "an input text holds at most 9 characters: " + input;
    for (const char *option : PromptOptions) {
        auto it = line.options.find(option);
        if (it != line.options.end() && characterCount(it->second) > 6)
            return std::string("a prompt text holds at most 6 characters: ") + option;
    }
    return {};
}

std::optional<std::array<std::string, PayResultCount>>
computePaycheck(const CommandLine &line, CliAsker &ask, Paycheck &paycheck, CalcTrace *trace)
{
    // The variables are global and would otherwise carry values over from an earlier paycheck.
    ResetGlobals();
    if (line.has("--file")) {
        // Open: the file's values, the worksheet showing them as text.
        const std::string &path = line.options.at("--file");
        const int kind = File(FileOpen, path.c_str(), PayDocumentKind, ask);
        // report comes first so that the messages are written whatever kind is. Any message counts
        // as a failure, even when a pay file was read.
        if (ask.report(path) || kind == NothingRead)
            return std::nullopt;
        if (kind != PayFileRead) {
            printMessage(path, "not a pay file");
            return std::nullopt;
        }
        paycheck.showOpened();
    } else {
        // New Pay File, then the 14 texts typed into its fields.
        std::array<std::string, PayInputCount> texts;
        // Indexes the inputs unchecked: paycheckLineError must have made sure there are 14.
        for (std::size_t i = 0; i < texts.size(); ++i)
            commandLineToCp1252(line.inputs[i], texts[i]);
        paycheck.typeInputs(texts);
    }
    return paycheck.calculate({ promptAnswer(line, PromptOptions[0]),
                                promptAnswer(line, PromptOptions[1]),
                                promptAnswer(line, PromptOptions[2]) },
                              trace);
}
