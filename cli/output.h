#pragma once

#include <string>
#include <string_view>

// Gets the standard streams ready before any file is opened: a write to a reader that went
// away fails (EPIPE) instead of ending the program, and a closed descriptor 0, 1 or 2 is
// held by /dev/null opened for reading, so no file the command opens can take its place
// (a write to it still fails, as to the closed one).
void prepareStandardStreams();

// Writes "tolvane-cli: FILE: TEXT" (": REASON" when there is one) to standard error, every
// part as terminalText shows it.
void printMessage(std::string_view file, std::string_view text, std::string_view reason = {});

// Text bound for standard output, written in pieces of 64 KiB, so that a long output costs
// few writes and no memory beyond a piece. put gives false once a write failed (its message
// was written); last writes what is left.
class StandardOutputBuffer
{
public:
    bool put(const std::string &text, bool last = false);

private:
    std::string m_buffer;
    bool m_failed = false;
};

// Writes bytes to standard output. False, after the message
// "tolvane-cli: standard output: REASON", when they could not all be written.
[[nodiscard]] bool writeStandardOutput(std::string_view bytes);
