// Named file mappings backed by the paging file, on POSIX shared memory. A mapping is a shared
// memory object of mode 0600 that lives as it would on Windows: while any process holds a handle
// or a view of it. Every holder keeps a shared flock on a companion file in the runtime lock
// directory; whoever lets go last, or the next creator after a holder died, removes the object.
// Failures are the Windows error numbers the callers test.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>
#include <memory>

namespace winsys {

inline constexpr unsigned long errorSuccess = 0;
inline constexpr unsigned long errorTooManyOpenFiles = 4;
inline constexpr unsigned long errorAccessDenied = 5;
inline constexpr unsigned long errorNotEnoughMemory = 8;
inline constexpr unsigned long errorGenFailure = 31;
inline constexpr unsigned long errorDiskFull = 112;
inline constexpr unsigned long errorInvalidParameter = 87;
inline constexpr unsigned long errorAlreadyExists = 183;
inline constexpr unsigned long errorFileNameTooLong = 206;

// The Windows error number for an errno value.
KYT_EXPORT unsigned long windowsError(int error);

class KYT_EXPORT FileMapping {
public:
  // Creates the mapping of that name and size, or opens the existing one (whose size stays as it
  // is). lastError: errorSuccess when created, errorAlreadyExists when opened; on failure the
  // result is null and lastError the reason (errorInvalidParameter for size 0 or an empty name,
  // errorAccessDenied for another user's mapping). Raises HAccessError when the runtime lock
  // directory cannot be used.
  static std::unique_ptr<FileMapping> create(const HString& name, std::uint64_t size,
                                             unsigned long& lastError);
  // Closes the handle; views stay usable until they are unmapped.
  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  // A read/write view of the whole mapping; null with the reason in error.
  void* mapView(unsigned long& error);
  std::uint64_t size() const;
  const HString& name() const;

  // The shared memory object ("/" and the name, '/' and unusual bytes as '_', shortened with a
  // hash when too long) and the companion file of a mapping name.
  static HString objectName(const HString& name);
  static HString holderFileName(const HString& name);
  // True when a mapping of that name exists now (a test's and the tool's question).
  static bool exists(const HString& name);

  struct Holder;

private:
  explicit FileMapping(std::shared_ptr<Holder> holder);
  std::shared_ptr<Holder> holder_;
};

// Unmaps a view that mapView gave; false (nothing done) for any other address.
KYT_EXPORT bool unmapViewOfFile(void* address);

} // namespace winsys
