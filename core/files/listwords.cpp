/*
 * Splits a byte stream into words at white space, one a call; buffer and position outlive the
 * call, and a word cut by the buffer's end is continued after the refill.
 */
#include "core/files/listwords.h"

#include <cerrno>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

ListWords::ListWords(ByteSource source)
    : m_source(std::move(source))
    , m_buffer(64 * 1024)
{
}

ListWords::Status ListWords::next(std::string &name)
{
    name.clear();
    bool inWord = false;
    bool nul = false;
    std::size_t nulAt = 0;
    while (true) {
        if (m_at == m_size) {
            const long n = m_ended ? 0 : m_source(m_buffer.data(), m_buffer.size());
            if (n <= 0) {
                if (n < 0 && !m_ended)
                    m_error = errno ? errno : EIO;
                m_ended = true;
                // A word already begun is given up too, and later calls report the failure again.
                if (m_error)
                    return ReadError;
                break;
            }
            m_at = 0;
            m_size = static_cast<std::size_t>(n);
        }
        const char c = m_buffer[m_at];
        if (isBlank(c)) {
            ++m_at;
            if (inWord)
                break;
            continue;
        }
        ++m_at;
        inWord = true;
        // The first NUL fixes the cut, but the word is still read to its end, so the next call
        // starts on the next word.
        if (c == '\0' && !nul) {
            nul = true;
            nulAt = name.size();
        }
        name += c;
    }
    if (!inWord)
        return End;
    if (nul) {
        name.resize(nulAt);
        return NulInName;
    }
    return Name;
}
