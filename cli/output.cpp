/*
 * Carries the commands' output and messages through the standard streams. Results go out by write,
 * directly or gathered in StandardOutputBuffer, and a failure there is reported once on standard
 * error and handed back as false.
 */
#include "cli/output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "cli/text.h"
#include "core/files/reason.h"

void prepareStandardStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open takes the lowest free descriptor: fd itself.
        const int held = open("/dev/null", O_RDONLY | O_CLOEXEC);
        // When held equals fd it is left open on purpose, to keep the number taken.
        if (held != -1 && held != fd)
            close(held);
    }
}

void printMessage(std::string_view file, std::string_view text, std::string_view reason)
{
    std::string line = "tolvane-cli: " + terminalText(file) + ": " + terminalText(text);
    if (!reason.empty())
        line += ": " + terminalText(reason);
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

bool writeStandardOutput(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            // A write may take only part of the bytes; the loop goes on from there.
            done += static_cast<std::size_t>(n);
            continue;
        }
        // A write of 0 sets no errno, so EIO stands in. The value is kept because poll may change
        // errno.
        const int error = n == 0 ? EIO : errno;
        if (error == EINTR)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            // A non-blocking output (a pipe a caller set so): wait until it takes more.
            pollfd out { STDOUT_FILENO, POLLOUT, 0 };
            if (poll(&out, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        printMessage("standard output", SystemErrorText(error));
        return false;
    }
    return true;
}

bool StandardOutputBuffer::put(const std::string &text, bool last)
{
    m_buffer += text;
    // For example, 60 KiB is held back; 10 KiB more makes 70, and all of it is written at once.
    if (m_failed || (!last && m_buffer.size() < 64 * 1024))
        return !m_failed;
    m_failed = !writeStandardOutput(m_buffer);
    m_buffer.clear();
    return !m_failed;
}
