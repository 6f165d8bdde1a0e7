#pragma once

#include <string>
#include <vector>

// What the desktop program's command line asks for, read before the window system starts,
// so that --help and --version need no display.
struct StartupArguments
{
    enum class Action { Run, Help, Version, WrongCommandLine };
    Action action = Action::Run;
    // The documents to open, in the order given, each made absolute against the directory
    // the program started in: the file dialogs later change the current directory, and a
    // document's path must go on naming the file it was opened from.
    std::vector<std::string> files;
    std::string error; // for WrongCommandLine
};

// Reads argv[1..argc-1]. An argument that begins with "--" is an option (after a lone "--",
// none is); anything else, "-" first included, is a file. Qt reads none of them.
StartupArguments ParseStartupArguments(int argc, const char *const *argv);

// The text --help prints; the usage that follows a wrong command line's message.
extern const char ProgramHelp[];
extern const char ProgramUsage[];
// What --version prints.
extern const char ProgramVersion[];

// Prints what the command line asked for, when it asked for no window: the exit status,
// or -1 when the program is to start.
int AnswerWithoutWindow(const StartupArguments &arguments);
