// Named file mappings: create or open, the Windows error numbers, and the Windows lifetime.
#include <winsys/FileMapping.h>

#include <testkit/OtherUser.h>
#include <testkit/WaitingChild.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using winsys::FileMapping;

namespace {

// A name of this test and process, so that parallel runs never meet.
HString uniqueName(const char* test) {
  // In process 4242 the test name "share" gives "_SHAREMEM_winsys_share_4242".
  return HString("_SHAREMEM_winsys_") + HString(test) + "_" +
         HString(static_cast<unsigned long>(getpid()));
}

} // namespace

TEST(FileMapping, CreateThenOpenShareTheBytes) {
  HString name = uniqueName("share");
  // Starts at 99, so that the errorSuccess check below shows that create writes the code on
  // success too.
  unsigned long error = 99;
  auto first = FileMapping::create(name, 4096, error);
  ASSERT_TRUE(first);
  EXPECT_EQ(error, winsys::errorSuccess);
  void* view = first->mapView(error);
  ASSERT_NE(view, nullptr);
  std::memcpy(view, "rules", 5);

  // Opening keeps the size of the existing mapping, whatever the caller asks for.
  auto second = FileMapping::create(name, 100, error);
  ASSERT_TRUE(second);
  // A usable mapping and errorAlreadyExists come back together: the returned mapping tells success
  // from failure, the code only tells new from opened.
  EXPECT_EQ(error, winsys::errorAlreadyExists);
  EXPECT_EQ(second->size(), 4096u);
  void* other = second->mapView(error);
  ASSERT_NE(other, nullptr);
  // Each mapView call gives an address of its own over the same bytes, so each view is unmapped
  // separately.
  EXPECT_NE(other, view);
  EXPECT_EQ(std::memcmp(other, "rules", 5), 0);

  EXPECT_TRUE(winsys::unmapViewOfFile(view));
  EXPECT_FALSE(winsys::unmapViewOfFile(view));
  // From here the second handle and its view are the only holders; the name goes when both are
  // gone.
  first.reset();
  EXPECT_TRUE(FileMapping::exists(name)); // the second handle still holds it
  EXPECT_TRUE(winsys::unmapViewOfFile(other));
  second.reset();
  EXPECT_FALSE(FileMapping::exists(name));
}

// Views count as holders as well as handles: the name outlives its last handle for as long as one
// view is mapped.
TEST(FileMapping, AViewKeepsTheMappingAfterItsHandleCloses) {
  HString name = uniqueName("view");
  unsigned long error = 0;
  auto mapping = FileMapping::create(name, 100, error);
  ASSERT_TRUE(mapping);
  void* view = mapping->mapView(error);
  ASSERT_NE(view, nullptr);
  mapping.reset();
  EXPECT_TRUE(FileMapping::exists(name));
  auto again = FileMapping::create(name, 100, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(error, winsys::errorAlreadyExists);
  // Closing a handle that was opened while only the view was left must not end the mapping either;
  // the unmapping below does that.
  again.reset();
  winsys::unmapViewOfFile(view);
  EXPECT_FALSE(FileMapping::exists(name));
}

TEST(FileMapping, InvalidParametersAreRefused) {
  unsigned long error = 0;
  EXPECT_FALSE(FileMapping::create(uniqueName("zero"), 0, error));
  EXPECT_EQ(error, winsys::errorInvalidParameter);
  EXPECT_FALSE(FileMapping::create("", 10, error));
  EXPECT_EQ(error, winsys::errorInvalidParameter);
  // A refused create leaves no object behind under its name.
  EXPECT_FALSE(FileMapping::exists(uniqueName("zero")));
  EXPECT_FALSE(winsys::unmapViewOfFile(nullptr));
}

TEST(FileMapping, ErrnoValuesBecomeWindowsErrors) {
  EXPECT_EQ(winsys::windowsError(EACCES), winsys::errorAccessDenied);
  EXPECT_EQ(winsys::windowsError(EINVAL), winsys::errorInvalidParameter);
  EXPECT_EQ(winsys::windowsError(EEXIST), winsys::errorAlreadyExists);
  EXPECT_EQ(winsys::windowsError(ENOMEM), winsys::errorNotEnoughMemory);
  EXPECT_EQ(winsys::windowsError(EIO), winsys::errorGenFailure);
}

TEST(FileMapping, AKilledHolderLeavesNothingAlive) {
  HString name = uniqueName("killed");
  // The holder maps and writes in a process of its own, which is then killed, so no destructor
  // there gets to close the handle or unmap the view.
  testkit::WaitingChild holder([&] {
    unsigned long error = 0;
    auto mapping = FileMapping::create(name, 64, error);
    void* view = mapping ? mapping->mapView(error) : nullptr;
    if (view) std::memcpy(view, "old", 3);
    // Giving up ownership keeps the handle from being closed when the lambda returns.
    mapping.release(); // held until the process is killed
    return view != nullptr;
  });
  ASSERT_TRUE(holder.ready());
  EXPECT_TRUE(holder.kill());

  EXPECT_TRUE(FileMapping::exists(name));
  unsigned long error = 0;
  auto mapping = FileMapping::create(name, 64, error);
  ASSERT_TRUE(mapping);
  EXPECT_EQ(error, winsys::errorSuccess); // a new one, not the dead process's
  void* view = mapping->mapView(error);
  ASSERT_NE(view, nullptr);
  // The dead holder wrote "old" at this place, so a zero byte shows fresh memory under the same
  // name.
  EXPECT_EQ(static_cast<char*>(view)[0], '\0');
  winsys::unmapViewOfFile(view);
  mapping.reset();
  EXPECT_FALSE(FileMapping::exists(name));
}

TEST(FileMapping, TheObjectAndItsCompanionAreMode0600) {
  HString name = uniqueName("mode");
  // With no mask the mode bits are exactly those create asks for. Under a mask of 077 a file
  // requested as 0666 would also come out as 0600 and the test would pass by accident.
  mode_t old = umask(0);
  unsigned long error = 0;
  auto mapping = FileMapping::create(name, 64, error);
  // Restored before the first ASSERT, which returns from the test on failure and would leave the
  // whole process with an empty mask.
  umask(old);
  ASSERT_TRUE(mapping);
  struct stat st;
  // The object name begins with its own slash, so the directory is joined without one.
  ASSERT_EQ(stat(("/dev/shm" + FileMapping::objectName(name).std()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(FileMapping::holderFileName(name).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileMapping, ObjectNamesAreShortAndKeepApart) {
  // Longer than the 255 bytes a file name may have, and the two names differ only in character
  // 401: cutting them to length would make them one object.
  std::string longName(400, 'a');
  HString one = FileMapping::objectName(HString(longName + "1"));
  HString two = FileMapping::objectName(HString(longName + "2"));
  EXPECT_LE(one.std().size(), 255u);
  EXPECT_NE(one.std(), two.std());
  EXPECT_EQ(FileMapping::objectName("_SHAREMEM_kyt_a_VOVIVIDU.QXB").std(),
            "/_SHAREMEM_kyt_a_VOVIVIDU.QXB");
  // Odd bytes never make a path, and two names that differ only there stay apart.
  HString slash = FileMapping::objectName("a/b");
  // The search starts at 1 to pass over the leading slash, the only one allowed.
  EXPECT_EQ(slash.std().find('/', 1), std::string::npos);
  // Merely turning the slash into an underscore would make these two names collide.
  EXPECT_NE(slash.std(), FileMapping::objectName("a_b").std());
  // The same name has to give the same object name each time, or two openers would not meet.
  EXPECT_EQ(FileMapping::objectName(HString(longName + "1")).std(), one.std());
}

TEST(FileMapping, AnotherUsersProcessIsDeniedTheMapping) {
  if (!testkit::canSwitchUser()) GTEST_SKIP() << "only root can run a process as another user";
  HString name = uniqueName("denied");
  unsigned long error = 0;
  auto mapping = FileMapping::create(name, 64, error);
  ASSERT_TRUE(mapping);
  EXPECT_TRUE(testkit::holdsAsOtherUser([&] {
    unsetenv("XDG_RUNTIME_DIR"); // ours is not the other user's
    unsigned long denied = 0;
    // True only when create is refused and for the right reason; the call on the left fills in the
    // code that the right side compares.
    return !FileMapping::create(name, 64, denied) && denied == winsys::errorAccessDenied;
  }));
  EXPECT_TRUE(FileMapping::exists(name));
  mapping.reset();
  EXPECT_FALSE(FileMapping::exists(name));
}

TEST(FileMapping, AForkedChildLettingGoLeavesTheParentsMapping) {
  HString name = uniqueName("forked");
  unsigned long error = 0;
  auto mapping = FileMapping::create(name, 64, error);
  ASSERT_TRUE(mapping);
  void* view = mapping->mapView(error);
  ASSERT_NE(view, nullptr);
  // The child inherits copies of the mapping object and of the view, so its clean-up runs on state
  // that describes the parent's hold.
  pid_t pid = fork();
  if (pid == 0) {
    winsys::unmapViewOfFile(view);
    mapping.reset();
    // Leaves without exit handlers or a flush of inherited buffers, and without running the rest
    // of the tests a second time.
    _exit(0);
  }
  int status = 0;
  // Waiting first makes sure that the child has let go before the parent looks at the name.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(FileMapping::exists(name));
  auto again = FileMapping::create(name, 64, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(error, winsys::errorAlreadyExists);
  again.reset();
  winsys::unmapViewOfFile(view);
  mapping.reset();
  EXPECT_FALSE(FileMapping::exists(name));
}
