// Files read and written safely: a reader never blocks on a FIFO nor reads a device without
// end, a file that holds user data is this user's own (0600, never through a link), and a
// directory or plug-in that code is taken from can be changed by nobody but its owner.
#pragma once

#include <kyt/Export.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace fileio {

struct FileError {
  int code = 0;     // errno of the failed call, EINVAL/EFBIG/EPERM for a refused shape
  std::string text; // one sentence that names the file and says what is wrong
  std::string why;  // what is wrong, without the file's name
};

// Larger than any settings, table or text file of the system: a bound, not a format limit.
inline constexpr std::size_t kReadLimit = std::size_t(16) << 20;

enum class Links { Follow, Refuse };

// The whole content of a regular file: opened without blocking, checked with fstat, refused
// when it holds more than limit bytes. A missing file gives code ENOENT.
KYT_EXPORT std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit,
                                                      FileError& error,
                                                      Links links = Links::Follow);

// CreateNew: O_CREAT|O_EXCL, the file must not exist. Truncate and Append create the file when
// it is missing; an existing one must be a regular file of this user, reached without a link.
// A created file has mode 0600. The descriptor blocks as usual; -1 on failure.
enum class WriteMode { CreateNew, Truncate, Append };
KYT_EXPORT int openPrivateFile(const std::string& path, WriteMode mode, FileError& error);
KYT_EXPORT std::FILE* openPrivateStream(const std::string& path, WriteMode mode, FileError& error);

// A directory of this user, not a link, that nobody else can write to.
KYT_EXPORT bool checkPrivateDirectory(const std::string& path, FileError& error);
// Creates the directory (0700) when it is missing, then checks it as above.
KYT_EXPORT bool ensurePrivateDirectory(const std::string& path, FileError& error);

// A plug-in that may be loaded: an absolute path whose directory and file belong to this user or
// root and are writable by nobody else; a link must stay inside the directory.
KYT_EXPORT bool checkPluginFile(const std::string& path, FileError& error);

} // namespace fileio
