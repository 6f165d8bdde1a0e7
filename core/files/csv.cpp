/*
 * Turns a stream of bytes into CSV records, and a text into a CSV field. Bytes arrive in chunks of
 * up to 64 KiB: fill() replaces the buffer once it is used up, peek() looks at the next byte, and
 * get() takes it and counts line ends. next() parses through those two alone, so a field or a CR
 * LF pair may straddle two chunks.
 */
#include "core/files/csv.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace {

constexpr std::size_t chunk = 64 * 1024;

} // namespace

// The descriptor is not closed here and must stay open while the source is in use.
ByteSource DescriptorSource(int fd)
{
    return [fd](char *buffer, std::size_t size) -> long {
        while (true) {
            const ssize_t n = read(fd, buffer, size);
            if (n >= 0)
                return static_cast<long>(n);
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd in { fd, POLLIN, 0 };
                if (poll(&in, 1, -1) >= 0 || errno == EINTR)
                    continue;
            }
            return -1;
        }
    };
}

CsvReader::CsvReader(ByteSource source)
    : m_source(std::move(source))
    , m_buffer(chunk)
{
}

bool CsvReader::fill()
{
    if (m_ended)
        return false;
    const long n = m_source(m_buffer.data(), m_buffer.size());
    if (n <= 0) {
        // Zero in m_error means no failure, so a source that fails without setting errno is
        // recorded as EIO.
        if (n < 0)
            m_error = errno ? errno : EIO;
        m_ended = true;
        return false;
    }
    m_at = 0;
    m_size = static_cast<std::size_t>(n);
    return true;
}

int CsvReader::peek()
{
    if (m_at == m_size && !fill())
        return -1;
    // Through unsigned char, byte 0xFF comes back as 255 and cannot be taken for the -1 of the
    // end.
    return static_cast<unsigned char>(m_buffer[m_at]);
}

int CsvReader::get()
{
    const int c = peek();
    if (c >= 0) {
        ++m_at;
        if (c == '\n')
            ++m_current;
    }
    return c;
}

CsvStatus CsvReader::next(std::vector<std::string> &fields, std::size_t maxFields)
{
    fields.clear();
    if (!m_started) {
        m_started = true;
        // A byte order mark is no part of the first field.
        static constexpr unsigned char bom[3] = { 0xEF, 0xBB, 0xBF };
        std::size_t matched = 0;
        while (matched < 3 && peek() == bom[matched]) {
            get();
            ++matched;
        }
        if (matched != 0 && matched != 3) {
            // Not a mark after all: the bytes taken begin the first field.
            fields.emplace_back(reinterpret_cast<const char *>(bom), matched);
        }
    }
    m_line = m_current;
    // The line end that closes the last record starts no further one, while a blank line still
    // gives a record of one empty field.
    if (fields.empty() && peek() < 0)
        return m_error ? CsvStatus::ReadError : CsvStatus::End;
    if (fields.empty())
        fields.emplace_back();
    while (true) {
        std::string &field = fields.back();
        int c = get();
        if (c == '"' && field.empty()) {
            // A quoted field: to the next lone quote.
            const std::size_t opened = m_current;
            while (true) {
                c = get();
                if (c < 0) {
                    if (m_error)
                        return CsvStatus::ReadError;
                    m_line = opened;
                    return CsvStatus::UnclosedQuote;
                }
                // "a""b" gives a"b: the second quote of a pair is taken and one is kept.
                if (c == '"') {
                    if (peek() != '"')
                        break;
                    get();
                }
                field += static_cast<char>(c);
            }
            c = get();
            if (c == '\r' && peek() == '\n')
                c = get();
            if (c >= 0 && c != ',' && c != '\n') {
                m_line = m_current;
                return CsvStatus::TextAfterQuote;
            }
        } else {
            while (c >= 0 && c != ',' && c != '\n') {
                if (c == '\r' && peek() == '\n') {
                    c = get();
                    break;
                }
                field += static_cast<char>(c);
                c = get();
            }
        }
        // Without this check a record cut short by a failed read would pass as complete.
        if (c < 0 && m_error)
            return CsvStatus::ReadError;
        if (c != ',')
            return CsvStatus::Record;
        // With maxFields 2, a,b,c stops at its second comma, with a and b in fields.
        if (fields.size() == maxFields)
            return CsvStatus::TooManyFields;
        fields.emplace_back();
    }
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}
