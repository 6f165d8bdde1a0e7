/*
 * Stores messages as they arrive and prints them on request, clearing the store so that the next
 * report covers only later ones.
 */
#include "cli/cliasker.h"

#include <cstdio>

Answer CliAsker::messageBox(std::string_view text, Buttons buttons)
{
    // Stored as a string of its own, since the view may not outlive the call.
    m_shown.emplace_back(text);
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

bool CliAsker::report(const std::string &file)
{
    const bool any = !m_shown.empty();
    for (const std::string &text : m_shown)
        std::fprintf(stderr, "tolvane-cli: %s: %s\n", file.c_str(), text.c_str());
    m_shown.clear();
    return any;
}
