// Loading by absolute path, and the access errors of a missing library, a relative path and a
// missing entry.
#include <halden/HDynamicLinkLibrary.h>
#include <halden/HDateTime.h>
#include <halden/HException.h>

#include <gtest/gtest.h>

#include <testkit/TempDir.h>

#include <filesystem>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {
// The file of the class library itself: a library that certainly exists, found by address.
HString haldenLibraryPath() {
  Dl_info info{};
  void* anyFunction = reinterpret_cast<void*>(&HDateTime::localDate);
  if (!dladdr(anyFunction, &info) || !info.dli_fname) return HString();
  return HString(info.dli_fname);
}

template <class Call>
HString accessErrorText(Call call) {
  try {
    call();
  } catch (const HAccessError& e) {
    return e.text();
  }
  return "no HAccessError";
}
} // namespace

TEST(HDynamicLinkLibrary, FindsAnExportedEntryOfALoadedLibrary) {
  HString path = haldenLibraryPath();
  ASSERT_TRUE(path.startsWith("/")) << path;
  HDynamicLinkLibrary library(path);
  EXPECT_EQ(library.fileName(), path);
  // The C++ name of HString::HString(const char*), looked up as the callers look up theirs.
  EXPECT_NE(library.procAddress("_ZN7HStringC1EPKc"), nullptr);
}

TEST(HDynamicLinkLibrary, RefusesWhatCannotBeLoadedOrFound) {
  HString missing = accessErrorText([] { HDynamicLinkLibrary("/nonexistent/kythost.so"); });
  EXPECT_TRUE(missing.includes("/nonexistent/kythost.so")) << missing;
  HString relative = accessErrorText([] { HDynamicLinkLibrary("kythost.so"); });
  EXPECT_TRUE(relative.includes("absolute")) << relative;

  HDynamicLinkLibrary library(haldenLibraryPath());
  HString entry = accessErrorText([&] { library.procAddress("kytasi"); });
  EXPECT_TRUE(entry.includes("kytasi")) << entry;
  // A hidden symbol is not an entry either.
  EXPECT_THROW(library.procAddress("_ZN12_GLOBAL__N_112loaderReasonEv"), HAccessError);
}

TEST(HDynamicLinkLibrary, RefusesALibraryThatOthersCanChangeOrThatLinksOut) {
  testkit::TempDir dir;
  std::filesystem::copy_file(haldenLibraryPath().std(), dir.file("open.so"));
  chmod(dir.file("open.so").c_str(), 0777);
  std::filesystem::create_symlink(haldenLibraryPath().std(), dir.file("out.so"));
  struct Case {
    const char* name;
    std::string path;
    const char* says;
  } cases[] = {
      {"writable by others", dir.file("open.so"), "open.so: can be written by other users"},
      {"link out of its directory", dir.file("out.so"), "out.so: is a link out of its directory"},
  };
  for (const Case& c : cases) {
    HString text = accessErrorText([&] { HDynamicLinkLibrary(HString(c.path)); });
    EXPECT_TRUE(text.includes(c.says)) << c.name << ": " << text;
  }
}
