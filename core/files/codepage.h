#pragma once

#include <string>
#include <string_view>

// Document texts are Windows-1252, one byte a character, as the old system wrote them.

// The character a byte stands for; the five bytes the set leaves undefined give U+FFFD.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The byte for a character, or -1 when Windows-1252 has none.
int Cp1252FromCodePoint(char32_t code);

// Bytes as UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 as bytes; false (with out holding what could be converted, '?' for the rest) when a
// character is not in the set or the text is no valid UTF-8.
bool Utf8ToCp1252(std::string_view utf8, std::string &out);
