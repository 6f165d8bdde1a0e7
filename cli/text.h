#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts from the command line are UTF-8 and must be well formed: an overlong form, a
// surrogate or a code point past U+10FFFF is no character. Texts bound for the terminal
// (file names, document texts) are shown with their controls escaped.

// One step through a UTF-8 text: the character at text[at] and the bytes it takes. An
// ill-formed sequence gives valid false and takes its longest well-formed beginning (at least
// one byte), so each such piece stands for one character that is not there.
struct Utf8Step
{
    char32_t code;
    std::size_t length;
    bool valid;
};
Utf8Step decodeUtf8(std::string_view text, std::size_t at);

// True when text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// The number of characters of a UTF-8 text, each ill-formed piece counted as one.
std::size_t characterCount(std::string_view text);

// A command-line text as the Windows-1252 bytes a document holds: '?' for each ill-formed
// piece and each character the set lacks, so a number read from it stops there. False when
// any such was found.
bool commandLineToCp1252(std::string_view utf8, std::string &out);

// Text as it may reach a terminal: a TAB, a line break, a carriage return and a backslash
// are written \t, \n, \r and \\, every other control (C0, DEL and the C1 controls) and every
// byte of ill-formed UTF-8 as \xHH, one for each byte; well-formed characters stay as they
// are. Bytes in kept are left as they are (a text whose separators and escapes are already
// in place).
std::string terminalText(std::string_view bytes, std::string_view kept = {});
