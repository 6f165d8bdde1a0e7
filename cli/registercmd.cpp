#include <cmath>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/paynames.h"
#include "cli/pdfout.h"
#include "cli/text.h"
#include "cli/usage.h"
#include "core/files/codepage.h"
#include "core/files/csv.h"
#include "core/files/file.h"
#include "core/files/listwords.h"
#include "core/files/reason.h"
#include "core/include/global.h"
#include "core/print/register.h"

namespace {

using Values = double[29];

// Where the register goes. CSV and JSON are written as the records come, so a register of
// any length takes the memory of one buffer; the PDF keeps its pages until the end.
class RegisterOutput
{
public:
    virtual ~RegisterOutput() = default;
    // False when standard output failed (the message was shown): the register stops.
    virtual bool record(const std::string &name, const Values &values) = 0;
    // The totals and the end; the status of the output.
    virtual int finish(const Values &totals) = 0;
};

// Bytes bound for standard output, written in pieces of a buffer's size.
class StreamedText : public RegisterOutput
{
protected:
    bool put(const std::string &text, bool last = false) { return m_out.put(text, last); }

private:
    StandardOutputBuffer m_out;
};

class CsvOutput final : public StreamedText
{
public:
    CsvOutput()
    {
        std::string header = "file";
        for (const char *name : PayVariableNames)
            header += std::string(",") + name;
        put(header + "\r\n");
    }

    bool record(const std::string &name, const Values &values) override
    {
        // The totals' record is known by its name: a file of that name is written with its
        // folder, so it is not taken for them.
        std::string shown = terminalText(name);
        if (shown == "TOTAL")
            shown = "./TOTAL";
        std::string line = CsvField(shown);
        for (double v : values)
            line += ',' + PayValueText(v);
        return put(line + "\r\n");
    }

    int finish(const Values &totals) override
    {
        std::string line = "TOTAL";
        for (int i = 0; i < 29; ++i)
            line += ',' + (RegisterSummed[i] ? PayValueText(totals[i]) : std::string());
        return put(line + "\r\n", true) ? StatusDone : StatusDocumentFailed;
    }
};

class JsonOutput final : public StreamedText
{
public:
    JsonOutput() { put("{\"files\": ["); }

    bool record(const std::string &name, const Values &values) override
    {
        std::string line = m_first ? "\n" : ",\n";
        m_first = false;
        // JSON escapes every control itself, so the name is given exactly.
        line += "{\"file\": " + jsonString(name);
        for (int i = 0; i < 29; ++i)
            line += ", " + jsonString(PayVariableNames[i]) + ": " + PayValueText(values[i]);
        return put(line + "}");
    }

    int finish(const Values &totals) override
    {
        std::string line = m_first ? "],\n\"total\": {" : "\n],\n\"total\": {";
        bool first = true;
        for (int i = 0; i < 29; ++i) {
            if (!RegisterSummed[i])
                continue;
            line += std::string(first ? "" : ", ") + jsonString(PayVariableNames[i]) + ": "
                    + PayValueText(totals[i]);
            first = false;
        }
        return put(line + "}}\n", true) ? StatusDone : StatusDocumentFailed;
    }

private:
    bool m_first = true;
};

class PdfOutput final : public RegisterOutput
{
public:
    explicit PdfOutput(std::string out)
        : m_out(std::move(out))
    {
    }

    bool record(const std::string &name, const Values &values) override
    {
        // The page holds Windows-1252: a character the set lacks is printed as "?".
        std::string printed;
        Utf8ToCp1252(terminalText(name), printed);
        m_layout.AddRecord(printed, values);
        return true;
    }

    int finish(const Values &totals) override
    {
        const std::vector<Page> pages = m_layout.Finish(totals);
        return writePdfOutput(m_out,
                              [&pages](const RendererFunctions &renderer, std::string &bytes) {
                                  return renderer.sheetsPdf(pages, true, bytes);
                              });
    }

private:
    std::string m_out;
    RegisterLayout m_layout;
};

// A file's identity, to keep --pdf from writing over a file the register reads.
struct FileId
{
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;

    static FileId of(const std::string &path)
    {
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            return {};
        return { true, st.st_dev, st.st_ino };
    }
    bool operator==(const FileId &other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};

} // namespace

int registerCommand(const std::vector<std::string> &args)
{
    const CommandLine line = parseCommandLine(args, { "--pdf", "--list" }, { "--csv", "--json" });
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("register"));
    if (line.has("--csv") + line.has("--json") + line.has("--pdf") > 1)
        return wrongCommandLine("register takes one of --csv, --json and --pdf");
    const bool fromList = line.has("--list");
    if (fromList && !line.inputs.empty())
        return wrongCommandLine("register --list takes no pay files");
    if (!fromList && line.inputs.empty())
        return wrongCommandLine("register names no pay file");

    // A PDF written over a file the register reads would replace it.
    FileId pdfId;
    if (line.has("--pdf") && line.options.at("--pdf") != "-")
        pdfId = FileId::of(line.options.at("--pdf"));
    const std::string pdfClash = "--pdf names a file the register reads: ";
    if (fromList && pdfId == FileId::of(line.options.at("--list")))
        return wrongCommandLine(pdfClash + line.options.at("--list"));
    for (const std::string &name : line.inputs)
        if (pdfId == FileId::of(name))
            return wrongCommandLine(pdfClash + name);

    std::unique_ptr<RegisterOutput> out;
    if (line.has("--pdf"))
        out = std::make_unique<PdfOutput>(line.options.at("--pdf"));
    else if (line.has("--json"))
        out = std::make_unique<JsonOutput>();
    else
        out = std::make_unique<CsvOutput>();

    ResetGlobals();
    CliAsker ask;
    int status = StatusDone;
    Values totals {};
    // One pay file's record; false when the output failed.
    const auto take = [&](const std::string &name) {
        // A value the file does not hold reads as 0, never as the last file's.
        for (double &v : V)
            v = 0.0;
        const int result = ReadPayFile(name.c_str(), ask);
        ask.report(name);
        if (result == 2)
            printMessage(name, "not a pay file");
        if (result != 1) {
            status = StatusDocumentFailed;
            return true;
        }
        for (int i = 0; i < 29; ++i)
            if (RegisterSummed[i])
                totals[i] += V[i];
        return out->record(name, V);
    };

    bool written = true;
    if (fromList) {
        const std::string &listFile = line.options.at("--list");
        std::string reason;
        const UniqueFd fd = OpenDocument(listFile.c_str(), &reason);
        if (!fd) {
            printMessage(listFile, MsgOpenError, reason);
            return StatusDocumentFailed;
        }
        ListWords words(DescriptorSource(fd.get()));
        std::string name;
        for (ListWords::Status s = words.next(name); s != ListWords::End && written;
             s = words.next(name)) {
            if (s == ListWords::ReadError) {
                printMessage(listFile, MsgOpenError,
                             FailureReason("the file could not be read", words.error()));
                status = StatusDocumentFailed;
                break;
            }
            if (s == ListWords::NulInName) {
                printMessage(listFile, "holds a name with a NUL byte, which no file has: " + name);
                status = StatusDocumentFailed;
                continue;
            }
            if (pdfId.known && pdfId == FileId::of(name))
                return wrongCommandLine(pdfClash + name);
            written = take(name);
        }
    } else {
        for (const std::string &name : line.inputs)
            if (!(written = take(name)))
                break;
    }
    if (!written)
        return StatusDocumentFailed;

    // No total is ever infinite: a sum past a double's range is 0, as the W-2's are.
    for (double &t : totals)
        if (!std::isfinite(t))
            t = 0.0;
    const int outStatus = out->finish(totals);
    return outStatus != StatusDone ? outStatus : status;
}
