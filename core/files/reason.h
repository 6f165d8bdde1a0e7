#pragma once

#include <string>

// Why a file could not be read or written, as the message boxes give it: what went wrong in
// the program's words, then the system's own description of the error, in English whatever
// the user's locale: "the folder is not writable (Permission denied)". An empty explanation
// gives the system's description alone.
std::string FailureReason(const char *explanation, int error);

// The system's description of error, in English.
std::string SystemErrorText(int error);
