#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// A slot is one of the transfer buffers' fixed text arrays: its text ends at its first NUL,
// or at its end when it holds none.

// The text slot, of size bytes, holds.
inline std::string SlotText(const char *slot, std::size_t size)
{
    return std::string(slot, strnlen(slot, size));
}
template <std::size_t N> std::string SlotText(const char (&slot)[N])
{
    return SlotText(slot, N);
}

// Writes text into slot, of size bytes: as much of it as leaves room for a NUL, the rest of
// the slot NUL.
inline void PutSlotText(char *slot, std::size_t size, std::string_view text)
{
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(slot, text.data(), n);
    std::memset(slot + n, 0, size - n);
}
template <std::size_t N> void PutSlotText(char (&slot)[N], std::string_view text)
{
    PutSlotText(slot, N, text);
}
