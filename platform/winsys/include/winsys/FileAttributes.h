// File attributes through stat, for the existence, kind, size and time checks the system makes.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>
#include <ctime>
#include <optional>

namespace winsys {

struct FileAttributes {
  bool isDirectory = false;
  bool isRegularFile = false;
  std::uint64_t size = 0;
  std::time_t modificationTime = 0;
};

// The attributes of the path (symbolic links followed); none when it does not exist or cannot
// be examined.
KYT_EXPORT std::optional<FileAttributes> fileAttributes(const HString& path);
KYT_EXPORT bool exists(const HString& path);
KYT_EXPORT bool isDirectory(const HString& path);
KYT_EXPORT bool isFile(const HString& path);
// 0 when the path does not exist.
KYT_EXPORT std::uint64_t fileSize(const HString& path);
KYT_EXPORT std::time_t modificationTime(const HString& path);

} // namespace winsys
