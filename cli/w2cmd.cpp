#include <cstring>
#include <string>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/usage.h"
#include "core/calc/calc.h"
#include "core/calc/w2check.h"
#include "core/files/codepage.h"
#include "core/files/file.h"
#include "core/files/paylist.h"
#include "core/include/global.h"

namespace {

// The names of a W-2 form written with --write go into its list file, which holds at most
// 99 and only names without white space of at most 80 bytes.
std::string unlistableNames(const std::vector<std::string> &names)
{
    if (names.size() > static_cast<std::size_t>(MaxListedFiles))
        return "a list file holds at most 99 pay files";
    for (const std::string &name : names)
        if (!CanBeListed(name))
            return "a list file cannot hold the name " + name;
    return {};
}

void putEntry(char (&entry)[81], const std::string &name)
{
    std::memset(entry, 0, sizeof entry);
    std::memcpy(entry, name.data(), std::min<std::size_t>(name.size(), sizeof entry - 1));
}

} // namespace

int w2Command(const std::vector<std::string> &args)
{
    const CommandLine line =
            parseCommandLine(args, { "--list", "--form", "--write" }, { "--check", "--json" });
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("w2"));
    const bool fromList = line.has("--list");
    if (fromList && !line.inputs.empty())
        return wrongCommandLine("w2 --list takes no pay files");
    if (!fromList && line.inputs.empty())
        return wrongCommandLine("w2 names no pay file");
    if (line.inputs.size() > 100)
        return wrongCommandLine("w2 sums at most 100 pay files");
    // The form's other fields are only of use to the form that is written.
    if (line.has("--form") && !line.has("--write"))
        return wrongCommandLine("w2 --form goes with --write");
    if (line.has("--write") && !fromList)
        if (const std::string error = unlistableNames(line.inputs); !error.empty())
            return wrongCommandLine(error);

    ResetGlobals();
    CliAsker ask;
    if (line.has("--form")) {
        // Open of the W-2 file: its fields are the form's; its own list file is not the one
        // the form written will have.
        const std::string &form = line.options.at("--form");
        const int kind = File(FileOpen, form.c_str(), W2DocumentKind, ask);
        if (ask.report(form) || kind == NothingRead)
            return StatusDocumentFailed;
        if (kind != W2FileRead) {
            printMessage(form, "not a W-2 file");
            return StatusDocumentFailed;
        }
        std::memset(&FLDB, 0, sizeof FLDB);
        FLDBOrigin = ListFileOrigin {};
    }

    int status = StatusDone;
    const bool checking = line.has("--check");
    W2Check check;
    const PayFileOutcome outcome = [&](const std::string &name, int result) {
        ask.report(name);
        if (result == W2FileSkipped)
            printMessage(name, "not a pay file");
        if (result != PayFileRead)
            status = StatusDocumentFailed;
        if (!checking)
            return;
        const std::size_t known = check.findings().size();
        check.note(name, result);
        // A skipped file was reported above, as without the check.
        for (std::size_t k = known; k < check.findings().size(); ++k) {
            const W2Finding &finding = check.findings()[k];
            if (finding.kind == W2Finding::Kind::Skipped)
                continue;
            printMessage(finding.file, finding.text);
            if (!finding.information())
                status = StatusDocumentFailed;
        }
    };

    if (fromList) {
        const std::string &listFile = line.options.at("--list");
        std::string bytes;
        std::string reason;
        if (!ReadDocumentBytes(listFile.c_str(), bytes, &reason)) {
            printMessage(listFile, MsgOpenError, reason);
            return StatusDocumentFailed;
        }
        // Boxes summed from what is left of a list would be short without a word.
        if (!ReadListBytes(bytes, FLDB)) {
            printMessage(listFile,
                         "holds names that a list cannot keep (more than 99, or one "
                         "longer than 80 bytes); nothing was summed");
            return StatusDocumentFailed;
        }
        CalcW2(ask, outcome);
    } else {
        std::memset(&FLDB, 0, sizeof FLDB);
        for (std::size_t k = 0; k < line.inputs.size() && k < 100; ++k)
            putEntry(FLDB.FileList[k], line.inputs[k]);
        SumPayFiles(line.inputs, ask, outcome);
    }
    WriteW2Totals();

    const TTransferBuffer3 &w2 = TW2TransferBuffer;
    const std::pair<const char *, const char *> boxes[10] = {
        { "Fed_Wage", w2.Fed_Wage },       { "Fed_Tax", w2.Fed_Tax },
        { "SS_Wage", w2.SS_Wage },         { "SS_Tax", w2.SS_Tax },
        { "Med_Wage", w2.Med_Wage },       { "Med_Tax", w2.Med_Tax },
        { "State_Wages", w2.State_Wages }, { "State_Tax", w2.State_Tax },
        { "Local_Wages", w2.Local_Wages }, { "Local_Tax", w2.Local_Tax },
    };
    std::string out;
    if (line.has("--json")) {
        for (const auto &[name, text] : boxes)
            out += std::string(out.empty() ? "{" : ", ") + jsonString(name) + ": "
                    + jsonString(Cp1252ToUtf8(std::string(text, strnlen(text, 12))));
        out += "}\n";
    } else {
        for (const auto &[name, text] : boxes)
            out += std::string(name) + '\t' + text + '\n';
    }
    if (!writeStandardOutput(out))
        status = StatusDocumentFailed;

    if (line.has("--write")) {
        // Save As of the form: an existing OUT is not replaced, as the question is answered
        // Cancel; its list file names the pay files as they were given.
        const std::string &outFile = line.options.at("--write");
        const int written = File(FileSaveAs, outFile.c_str(), W2DocumentKind, ask);
        ask.report(outFile);
        if (written != FileWritten)
            status = StatusDocumentFailed;
    }
    return status;
}
