// File attributes from stat.
#include <winsys/FileAttributes.h>

#include <sys/stat.h>

namespace winsys {

std::optional<FileAttributes> fileAttributes(const HString& path) {
  struct stat st;
  if (path.isEmpty() || stat(path.c_str(), &st) != 0) return std::nullopt;
  FileAttributes attributes;
  attributes.isDirectory = S_ISDIR(st.st_mode);
  attributes.isRegularFile = S_ISREG(st.st_mode);
  attributes.size = static_cast<std::uint64_t>(st.st_size);
  attributes.modificationTime = st.st_mtime;
  return attributes;
}

bool exists(const HString& path) { return fileAttributes(path).has_value(); }

bool isDirectory(const HString& path) {
  auto attributes = fileAttributes(path);
  return attributes && attributes->isDirectory;
}

bool isFile(const HString& path) {
  auto attributes = fileAttributes(path);
  return attributes && attributes->isRegularFile;
}

std::uint64_t fileSize(const HString& path) {
  auto attributes = fileAttributes(path);
  return attributes ? attributes->size : 0;
}

std::time_t modificationTime(const HString& path) {
  auto attributes = fileAttributes(path);
  return attributes ? attributes->modificationTime : 0;
}

} // namespace winsys
