#pragma once

#include <string_view>

enum class SaveStatus { Saved, CannotCreate, WriteFailed };

// Writes bytes to a temporary file beside path and renames it over path only when all of
// them reached the disk: a failed save leaves the old file whole. A symbolic link is
// followed (its target is replaced, the link stays) and an old file's permission bits are
// kept. The temporary file is "." + the name + a unique tail and is removed after a failure.
[[nodiscard]] SaveStatus writeWholeFile(const char *path, std::string_view bytes);
