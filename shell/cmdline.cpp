/*
 * Turns the program's arguments into a StartupArguments and, when that asks for no window, prints
 * the answer and gives the exit status. ParseStartupArguments prints nothing: it collects files
 * until an option settles the outcome, and carries a wrong option as text in error.
 * AnswerWithoutWindow does the printing afterwards, help and version to standard output, a wrong
 * command line to standard error. The two share only the struct, so parsing comes first.
 */
#include "shell/cmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

// A macro rather than a constant, since only literals can be joined at compile time into both
// texts below.
#define TOLVANE_USAGE                                                                              \
    "usage: tolvane [--] [FILE...]\n"                                                              \
    "       tolvane --help | --version\n"

const char ProgramUsage[] = TOLVANE_USAGE;

const char ProgramHelp[] = TOLVANE_USAGE
        "\n"
        "Starts Tolvane, the payroll calculator, and opens each FILE (a pay file or a W-2\n"
        "file, told apart by its first word) in a window of its own, as File > Open does.\n"
        "At most ten documents are open at once.\n"
        "\n"
        "  --help     print this help and exit\n"
        "  --version  print the version and exit\n"
        "  --         every argument after it is a FILE\n"
        "\n"
        "An argument that begins with \"--\" is an option; any other is a FILE. The window\n"
        "system's settings come from the environment (DISPLAY, QT_QPA_PLATFORM).\n"
        "\n"
        "Exit status: 0 the program ended normally, 2 a wrong command line.\n";

const char ProgramVersion[] = "tolvane " TOLVANE_VERSION "\n";

namespace {

// The path as given, prefixed by the starting directory when it is relative.
std::string absoluteFile(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// Writes text to stream; false when not all of it got there.
bool writeAll(std::FILE *stream, std::string_view text)
{
    // fwrite may do no more than fill the buffer, so a full disk can first show up in fflush.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size()
            && std::fflush(stream) == 0;
}

} // namespace

StartupArguments ParseStartupArguments(int argc, const char *const *argv)
{
    StartupArguments parsed;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind from position 0 tests the prefix only: "-x" and "a--b" are files, and after a lone
        // "--" so is "--help".
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            parsed.files.push_back(absoluteFile(arg));
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "--version") {
            // The first of them answers; nothing after it is read.
            parsed.action = arg == "--help" ? StartupArguments::Action::Help
                                            : StartupArguments::Action::Version;
            parsed.files.clear();
            return parsed;
        } else {
            parsed.action = StartupArguments::Action::WrongCommandLine;
            parsed.error = "unknown option " + arg;
            parsed.files.clear();
            return parsed;
        }
    }
    return parsed;
}

int AnswerWithoutWindow(const StartupArguments &arguments)
{
    switch (arguments.action) {
    case StartupArguments::Action::Run:
        // Negative, so that it can't be mistaken for an exit status; main starts the window on it.
        return -1;
    case StartupArguments::Action::Help:
    case StartupArguments::Action::Version: {
        const char *text =
                arguments.action == StartupArguments::Action::Help ? ProgramHelp : ProgramVersion;
        if (writeAll(stdout, text))
            return 0;
        // Saved first, because fprintf may itself change errno.
        const int error = errno;
        std::fprintf(stderr, "tolvane: standard output: %s\n", std::strerror(error));
        return 1;
    }
    case StartupArguments::Action::WrongCommandLine:
        break;
    }
    // The option as typed never drives the terminal: its controls are shown as \xhh.
    std::string message;
    for (const char c : arguments.error) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and count as below
        // 0x20; as unsigned it is 195 and passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Room for the backslash, the x, two hex digits and the terminator: byte 27 becomes
            // \x1b.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            message += escaped;
        } else {
            message += c;
        }
    }
    std::fprintf(stderr, "tolvane: %s\n%s", message.c_str(), ProgramUsage);
    return 2;
}
