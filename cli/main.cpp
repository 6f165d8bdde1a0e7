#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "core/files/savefile.h"

namespace {

constexpr const char *usage = R"(usage:
  tolvane-cli calc [PROMPTS] [--write OUT] [--json] IN0 IN1 ... IN13
  tolvane-cli calc [PROMPTS] [--write OUT] [--json] --file PAYFILE
      PROMPTS: --other-pay TEXT  --holiday-worked TEXT  --double-time TEXT
  tolvane-cli calc --batch CSVFILE|-
  tolvane-cli w2 [--json] PAYFILE...
  tolvane-cli w2 [--json] --list LISTFILE
  tolvane-cli register [--csv | --json | --pdf OUT.pdf|-] PAYFILE...
  tolvane-cli register [--csv | --json | --pdf OUT.pdf|-] --list LISTFILE
  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --pdf OUT.pdf|-
  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --layout
)";

} // namespace

int wrongCommandLine(const std::string &message)
{
    if (!message.empty())
        std::fprintf(stderr, "tolvane-cli: %s\n", terminalText(message).c_str());
    std::fputs(usage, stderr);
    return StatusWrongCommandLine;
}

int main(int argc, char **argv)
{
    prepareStandardStreams();
    RestoreInterruptedSaves();
    if (argc < 2)
        return wrongCommandLine("");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "calc")
        return calcCommand(args);
    if (command == "w2")
        return w2Command(args);
    if (command == "print")
        return printCommand(args);
    if (command == "register")
        return registerCommand(args);
    return wrongCommandLine("unknown command " + command);
}
