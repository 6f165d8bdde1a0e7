#pragma once

#include <string>
#include <string_view>

enum class SaveStatus { Saved, CannotCreate, WriteFailed };

// Writes bytes to a temporary file beside path and renames it over path only when all of
// them reached the disk: a failed save leaves the old file whole. A symbolic link is
// followed (its target is replaced, the link stays) and an old file's permission bits are
// kept. The temporary file is "." + the name + a unique tail and is removed after a failure.
// On a failure, reason (when given) receives why, as FailureReason words it.
[[nodiscard]] SaveStatus writeWholeFile(const char *path, std::string_view bytes,
                                        std::string *reason = nullptr);

// A disk that fills up, for tests: from now on saves may write `bytes` more bytes in all,
// across files; a write past them writes what still fits and fails as on a full disk. A
// negative count (the default) is no limit.
void setSaveSpaceForTesting(long long bytes);
