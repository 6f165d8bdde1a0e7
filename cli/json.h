#pragma once

#include <string>
#include <string_view>

// A UTF-8 text as a JSON string, in quotes: a quote and a backslash escaped, every control
// character (C0, DEL and the C1 controls) as \uXXXX, and each ill-formed piece of UTF-8 as
// \ufffd, so the result is well-formed JSON that drives no terminal.
std::string jsonString(std::string_view utf8);
