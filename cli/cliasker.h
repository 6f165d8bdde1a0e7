#pragma once

#include <string>
#include <vector>

#include "core/asker.h"

// Answers every question Cancel, as a command must not wait on a terminal nor overwrite
// a file, and keeps every message it was shown until the caller reports them.
class CliAsker final : public Asker
{
public:
    // Writes the messages shown since the last report to standard error, one a line, as
    // "tolvane-cli: FILE: TEXT" or "tolvane-cli: FILE: TEXT: REASON", controls escaped: FILE
    // is the file the message named, or else file. True when there were any.
    bool report(const std::string &file);

private:
    Answer answer(const Message &message) override;

    struct Shown
    {
        std::string text;
        std::string file;
        std::string reason;
    };
    std::vector<Shown> m_shown;
};
