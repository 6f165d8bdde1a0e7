#pragma once

#include <string>
#include <vector>

#include "core/asker.h"

// Answers every question Cancel, as a command must not wait on a terminal nor overwrite
// a file, and keeps every text it was shown until the caller reports them with the name of
// the file they are about.
class CliAsker final : public Asker
{
public:
    Answer messageBox(std::string_view text, Buttons buttons) override;

    // Writes the texts shown since the last report to standard error, each naming file;
    // true when there were any.
    bool report(const std::string &file);

private:
    std::vector<std::string> m_shown;
};
