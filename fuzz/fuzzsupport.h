#pragma once

// What every reader target shares: a private directory for the files it writes, an asker
// that keeps what it was shown, and the checks that must hold after any input.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/asker.h"
#include "core/include/global.h"

// Stops the run with a finding: the message, then an abort the fuzzer reports with the input.
[[noreturn]] inline void fuzzFailure(const char *what)
{
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

inline void fuzzCheck(bool holds, const char *what)
{
    if (!holds)
        fuzzFailure(what);
}

// Answers Cancel to a question and Ok to a notice, keeping every text.
class RecordingAsker final : public Asker
{
public:
    std::vector<std::string> shown;

private:
    Answer answer(const Message &message) override
    {
        shown.emplace_back(message.text);
        return dismissed(message.buttons);
    }
};

// A directory of this process's own, on a memory file system when there is one, so that a
// reader target goes through the real file path at a useful speed. Removed at exit.
class FuzzDir
{
public:
    FuzzDir()
    {
        const char *base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/tolvane-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            fuzzFailure("cannot make a directory to read from");
        m_root = pattern;
    }
    ~FuzzDir()
    {
        for (const std::string &name : m_written)
            unlink(path(name).c_str());
        rmdir(m_root.c_str());
    }

    std::string path(const std::string &name) const { return m_root + "/" + name; }

    // Puts exactly bytes into name, replacing what it held.
    void put(const std::string &name, const unsigned char *data, std::size_t size)
    {
        const int fd = open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            fuzzFailure("cannot write the input file");
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = write(fd, data + done, size - done);
            if (n <= 0)
                fuzzFailure("cannot write the input file");
            done += static_cast<std::size_t>(n);
        }
        close(fd);
        remember(name);
    }

    void remove(const std::string &name) { unlink(path(name).c_str()); }

private:
    void remember(const std::string &name)
    {
        for (const std::string &known : m_written)
            if (known == name)
                return;
        m_written.push_back(name);
    }

    std::string m_root;
    std::vector<std::string> m_written;
};

// The first word of the input, taken again by hand: white space skipped, then up to the next
// white space; end is set to the position behind it.
inline std::string referenceFirstWord(const std::uint8_t *data, std::size_t size, std::size_t &end)
{
    std::size_t start = 0;
    while (start < size && std::isspace(data[start]))
        ++start;
    end = start;
    while (end < size && !std::isspace(data[end]))
        ++end;
    return std::string(reinterpret_cast<const char *>(data) + start, end - start);
}

// A W-2 record whose every field is full of `fill`, so a test can see which characters a
// read replaced.
inline void fillRecord(char fill)
{
    for (const W2Field &field : W2Fields) {
        char *text = W2FieldText(TW2TransferBuffer, field);
        std::memset(text, fill, static_cast<std::size_t>(field.width));
        text[field.width] = '\0';
    }
}

// Every field keeps its terminating NUL at its width.
inline void checkRecord()
{
    for (const W2Field &field : W2Fields)
        fuzzCheck(W2FieldText(TW2TransferBuffer, field)[field.width] == '\0',
                  "a W-2 field lost its terminating NUL");
}

// Every entry holds a NUL within its 81 bytes, and the list is well formed: every entry up
// to the first empty one is a name of 1 to 80 characters without white space.
inline void checkList()
{
    for (const auto &entry : FLDB.FileList)
        fuzzCheck(std::memchr(entry, '\0', sizeof entry) != nullptr,
                  "a list entry is not NUL-terminated within 81 bytes");
    for (const auto &entry : FLDB.FileList) {
        if (entry[0] == '\0')
            return;
        const std::size_t length = strnlen(entry, sizeof entry);
        fuzzCheck(length <= 80, "a list entry is not NUL-terminated within 81 bytes");
        for (std::size_t k = 0; k < length; ++k)
            fuzzCheck(std::strchr(" \t\n\v\f\r", entry[k]) == nullptr,
                      "a list entry holds white space");
    }
}

inline void checkValues()
{
    for (double v : V)
        fuzzCheck(std::isfinite(v), "a pay variable is not finite");
}

inline void checkAll()
{
    checkRecord();
    checkList();
    checkValues();
}
