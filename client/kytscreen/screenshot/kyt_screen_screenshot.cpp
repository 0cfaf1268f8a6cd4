// kyt-screen-screenshot DIR: renders the formatted screen of the sample MT 103 offscreen and
// writes it to DIR as PNG files, the repeatable sequences one below the other (mt103-list.png)
// and one at a time (mt103-page.png), for the README. The build's sample installation gives the
// rules and the message.
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HApplication.h>
#include <halden/HException.h>

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The profile's options with the display of repeatable sequences chosen; no custom keys.
class ShotProfile : public DScreenProfile {
public:
  explicit ShotProfile(int listMode) : listMode_(listMode) {}
  int optionForAutomaticOptionFill() const override { return 1; }
  int optionForPowerTyping() const override { return 0; }
  // The value reaches the screen through the profile: 1 shows the repeatable sequences one below
  // the other, 0 shows them one at a time.
  int optionForRSDisplay() const override { return listMode_; }
  int optionForScreenControlCheck() const override { return 0; }
  DScreenCustomKey customKeyWithKey(const HString&) const override { return {}; }

private:
  int listMode_;
};

// A file-level variable because ScreenMessageMaker takes makeRoot as a plain function pointer,
// which leaves no room for an argument. Set it before render, since makeRoot reads it while the
// view is built.
int listMode = 1;

// The new root takes ownership of its own ShotProfile, so a later change of listMode does not
// alter a root that exists.
DScreenMessage* makeRoot(const ScreenMessageSetup& setup) {
  return new DScreenMessageRoot(setup, std::make_unique<ShotProfile>(listMode));
}

// Builds the view of tree in a window of its own, grabs it to file and takes the view down again,
// so that the same tree can be rendered once more. False means that there was no
// DScreenMessageRoot to grab or that the PNG could not be saved; both cases run through the same
// teardown.
bool render(DMessage* tree, const std::filesystem::path& file) {
  auto frame = std::make_unique<HFrameWindow>(100, HWindowSystem::desktopWindow(), nullptr,
                                              HRectangle(HPoint(0, 0), HSize(760, 600)));
  // The unique_ptr owns the frame, so closing the window must not delete it as well.
  frame->setDestroyOnClose(false);
  auto port = std::make_unique<HViewPort>(101, frame.get(), frame.get());
  frame->setClient(port.get());
  frame->show();
  KytMWMessageProcessingNotification notification;
  notification.initializePart();
  HFont font("DejaVu Sans Mono", 10);
  unsigned long ids = 1000;
  tree->buildView(ScreenMessageMaker{&setScreenFont, &makeRoot}, frame.get(), port.get(), ids,
                  &notification, nullptr, "", 2, &font, nullptr, 0, 1);
  auto* root = dynamic_cast<DScreenMessageRoot*>(tree->screenMessage());
  bool saved = false;
  if (root) {
    // Pending show, layout and paint events have to run first, or the grab could catch a
    // half-arranged screen.
    QApplication::processEvents();
    // The whole part, not only what the view port shows.
    saved = root->outerCanvas()->widget()->grab().save(QString::fromStdString(file.string()));
  }
  // The view goes while its port and frame still exist, then the port goes before the frame that
  // is its parent. The font and the notification are locals that outlive all three.
  tree->deleteView();
  port.reset();
  frame.reset();
  // Lets events left over from the teardown run before the next rendering starts.
  QApplication::processEvents();
  return saved;
}

} // namespace

// Returns 2 for a wrong call, 1 when a step fails and 0 when both pictures are written. The path
// of each written file goes to stdout, the messages to stderr.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kyt-screen-screenshot DIR\n");
    return 2;
  }
  // Qt picks its platform when the application object is created, so this comes before the window
  // system. The last argument 0 keeps a platform that the environment already names.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  HWindowSystem windowSystem(argc, argv);
  QApplication::setFont(QFont("DejaVu Sans", 10));
  const std::string sample = HApplication::installationRoot().std() + "/share/kyt/sample/";
  try {
    // 8,388,608 bytes, used by the tables and by the processing object below. Declared first, so
    // the storage outlives its users.
    std::vector<char> storage(std::size_t(1) << 23);
    HString error;
    if (!KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()),
                                           HString(sample + "TABLES"), "", "VOVIVIDU.QXB",
                                           error)) {
      std::fprintf(stderr, "kyt-screen-screenshot: %s\n", error.std().c_str());
      return 1;
    }
    // Binary mode hands the line ends of the message to the mapping unchanged.
    std::ifstream in(sample + "messages/MT103.fin", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    KytAPIServer server("", "");
    KytAPIUser user(&server);
    KytAPIMPUserExitAnchorList anchors;
    KytAPIMessageProcessing processing(storage.data(), &server, &user, &anchors);
    if (!processing.mapMessagePartFromNet("KytMPBody", "", HString(text.str()), error, nullptr)) {
      std::fprintf(stderr, "kyt-screen-screenshot: %s\n", error.std().c_str());
      return 1;
    }
    DMessage* tree = processing.messagePartData("KytMPBody")->messageData();
    // One message tree serves both rounds: 1 writes mt103-list.png, then 0 writes mt103-page.png.
    for (int mode : {1, 0}) {
      listMode = mode;
      const std::filesystem::path file = out / (mode ? "mt103-list.png" : "mt103-page.png");
      if (!render(tree, file)) {
        std::fprintf(stderr, "kyt-screen-screenshot: cannot write %s\n", file.c_str());
        return 1;
      }
      std::printf("%s\n", file.c_str());
    }
  } catch (const HException& e) {
    std::fprintf(stderr, "kyt-screen-screenshot: %s\n", e.text());
    return 1;
  }
  return 0;
}
