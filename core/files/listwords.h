#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/files/csv.h"

// The names of a list file read one at a time, for a command that takes any number of them:
// words separated by white space, as a list file's entries are, each whole whatever its
// length.
class ListWords
{
public:
    enum Status {
        Name, // a name was read
        NulInName, // a word holds a NUL byte: no file has that name (it is given up to the NUL)
        End, // no more names
        ReadError, // the source failed (error() says how)
    };

    explicit ListWords(ByteSource source);

    Status next(std::string &name);

    int error() const { return m_error; }

private:
    ByteSource m_source;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::size_t m_size = 0;
    bool m_ended = false;
    int m_error = 0;
};
