#include "cli/cliasker.h"

#include <cstdio>

Answer CliAsker::answer(const Message &message)
{
    m_shown.push_back(
            { std::string(message.text), std::string(message.file), std::string(message.reason) });
    return dismissed(message.buttons);
}

bool CliAsker::report(const std::string &file)
{
    const bool any = !m_shown.empty();
    for (const Shown &shown : m_shown) {
        const std::string &named = shown.file.empty() ? file : shown.file;
        if (shown.reason.empty())
            std::fprintf(stderr, "tolvane-cli: %s: %s\n", named.c_str(), shown.text.c_str());
        else
            std::fprintf(stderr, "tolvane-cli: %s: %s: %s\n", named.c_str(), shown.text.c_str(),
                         shown.reason.c_str());
    }
    m_shown.clear();
    return any;
}
