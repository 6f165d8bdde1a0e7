#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Files read a piece at a time, and comma-separated values as RFC 4180 writes them.

// Gives up to size bytes into buffer: how many, 0 at the end, -1 on an error (errno says
// which).
using ByteSource = std::function<long(char *buffer, std::size_t size)>;

// The bytes of an open descriptor, read as they come: an interrupted read is made again, and
// a descriptor set non-blocking (a pipe a caller set so) is waited on.
ByteSource DescriptorSource(int fd);

enum class CsvStatus {
    Record, // a record was read
    End, // no more records
    UnclosedQuote, // a quoted field runs to the end of the bytes
    TextAfterQuote, // a closing quote is followed by something other than "," or a line end
    TooManyFields, // the record holds more fields than the reader was told to take
    ReadError, // the source failed (error() says how)
};

// Reads records one at a time, so a file of any length takes the memory of its longest
// record. Fields are separated by ",", records end at CR LF or LF (a CR elsewhere is a
// character of its field) and at the end of the bytes; a field that begins with a quote runs
// to the next quote that is not doubled ("" stands for one quote) and may hold commas and
// line ends; a quote inside an unquoted field is a character of it. A UTF-8 byte order mark
// at the very beginning is skipped.
class CsvReader
{
public:
    explicit CsvReader(ByteSource source);

    // The next record's fields into fields. At most maxFields are taken: a record with more
    // stops the reading with TooManyFields.
    CsvStatus next(std::vector<std::string> &fields, std::size_t maxFields = SIZE_MAX);

    // The line (1 the first) the last record began on; after a fault, the line it is on (for
    // an unclosed quote, the line the quote opened on).
    std::size_t line() const { return m_line; }

    // The source's errno after ReadError.
    int error() const { return m_error; }

private:
    // The next byte, or -1 at the end or on an error.
    int get();
    int peek();
    bool fill();

    ByteSource m_source;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::size_t m_size = 0;
    bool m_ended = false;
    bool m_started = false;
    int m_error = 0;
    std::size_t m_current = 1; // the line the next byte is on
    std::size_t m_line = 0;
};

// A field as RFC 4180 writes it: in quotes, its quotes doubled, when it holds ",", a quote,
// CR or LF; as it stands otherwise.
std::string CsvField(std::string_view text);
