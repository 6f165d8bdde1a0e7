// Arbitrary bytes read as a batch's CSV: every record comes out, or the reading stops with a
// fault and its line; the records written again as CSV read back the same.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/files/csv.h"
#include "fuzz/fuzzsupport.h"

namespace {

// The bytes in pieces of the first byte's size, so records cross the reader's refills.
ByteSource source(const std::string &bytes, std::size_t piece)
{
    auto at = std::make_shared<std::size_t>(0);
    return [bytes, piece, at](char *buffer, std::size_t size) -> long {
        const std::size_t n = std::min({ size, piece, bytes.size() - *at });
        std::memcpy(buffer, bytes.data() + *at, n);
        *at += n;
        return static_cast<long>(n);
    };
}

using Records = std::vector<std::vector<std::string>>;

CsvStatus readAll(const std::string &bytes, std::size_t piece, Records &records,
                  std::size_t maxFields)
{
    CsvReader reader(source(bytes, piece));
    std::vector<std::string> fields;
    CsvStatus status;
    std::size_t lastLine = 0;
    while ((status = reader.next(fields, maxFields)) == CsvStatus::Record) {
        fuzzCheck(!fields.empty() && fields.size() <= maxFields, "a record of a wrong size");
        fuzzCheck(reader.line() > lastLine, "records do not follow each other by their lines");
        lastLine = reader.line();
        records.push_back(fields);
    }
    fuzzCheck(status != CsvStatus::ReadError, "a read error from a source that has none");
    const std::size_t lines =
            1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    fuzzCheck(reader.line() >= 1 && reader.line() <= lines, "a line the bytes do not have");
    return status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 7;
    const std::size_t maxFields = data[0] & 0x80 ? 1 + data[0] % 5 : SIZE_MAX;
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    Records records;
    const CsvStatus status = readAll(bytes, piece, records, maxFields);
    Records whole;
    fuzzCheck(readAll(bytes, 1 << 16, whole, maxFields) == status && whole == records,
              "the pieces a source gives change what is read");

    // What was read, written again, reads back the same.
    std::string again;
    for (const std::vector<std::string> &record : records) {
        for (std::size_t k = 0; k < record.size(); ++k)
            again += (k ? "," : "") + CsvField(record[k]);
        again += "\r\n";
    }
    // A first field that begins like a byte order mark would lose it when read again.
    if (!records.empty() && records[0][0].rfind("\xEF\xBB\xBF", 0) == 0)
        return 0;
    Records back;
    fuzzCheck(readAll(again, piece, back, SIZE_MAX) == CsvStatus::End, "written CSV is refused");
    // A record of one empty field is written as an empty line, which reads back the same.
    fuzzCheck(back == records, "written CSV reads back otherwise");
    return 0;
}
