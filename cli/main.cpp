/*
 * Picks the command from the first argument and returns its status as the program's own. The
 * streams are prepared first, and help and version return before interrupted saves are restored,
 * so asking for them touches no document.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "cli/usage.h"
#include "core/files/savefile.h"

int wrongCommandLine(const std::string &message)
{
    // An empty message, as when no command is given, leaves just the usage.
    if (!message.empty())
        std::fprintf(stderr, "tolvane-cli: %s\n", terminalText(message).c_str());
    std::fwrite(CliUsage.data(), 1, CliUsage.size(), stderr);
    return StatusWrongCommandLine;
}

int main(int argc, char **argv)
{
    prepareStandardStreams();
    if (argc < 2)
        return wrongCommandLine("");
    const std::string command = argv[1];
    // Help and the version are answered before anything else is read, with no display.
    if (command == "--help")
        return printHelp(CliHelp);
    if (command == "--version")
        return printHelp(CliVersion);
    RestoreInterruptedSaves();
    // Empty when the command stands alone; argc is at least 2 here.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "calc")
        return calcCommand(args);
    if (command == "w2")
        return w2Command(args);
    if (command == "print")
        return printCommand(args);
    return wrongCommandLine("unknown command " + command);
}
