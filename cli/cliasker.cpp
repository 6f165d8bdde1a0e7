/*
 * Holds messages back while a file operation runs, then prints them in order when the caller asks.
 */
#include "cli/cliasker.h"

#include "cli/output.h"

Answer CliAsker::answer(const Message &message)
{
    m_shown.push_back(
            { std::string(message.text), std::string(message.file), std::string(message.reason) });
    return dismissed(message.buttons);
}

bool CliAsker::report(const std::string &file)
{
    const bool any = !m_shown.empty();
    for (const Shown &shown : m_shown)
        printMessage(shown.file.empty() ? file : shown.file, shown.text, shown.reason);
    // Emptied so that the next report repeats nothing.
    m_shown.clear();
    return any;
}
