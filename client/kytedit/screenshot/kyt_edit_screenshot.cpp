// kyt-edit-screenshot DIR: opens the sample MT 103 of the build's sample installation in the
// formatted editor offscreen, as the editor controller opens a message to edit, and writes the
// body window to DIR as mt103-body.png for the README.
#include <kytedit/KytMWMessageProcessingController.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HApplication.h>
#include <halden/HException.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The editor controller with the processing object it is handed.
class ShotController : public KytMWMessageProcessingController {
public:
  // Gives main a way to pass its own processing object to the base, with no second object. main
  // creates that object with new and does not delete it itself.
  void adopt(KytAPIMessageProcessing* processing) { adoptMessageProcessingAPI(processing, nullptr); }
};

} // namespace

int main(int argc, char** argv) {
  // The exit status tells the cases apart: 2 for a wrong call, 1 for a picture that was not made,
  // 0 for success.
  if (argc != 2) {
    std::fprintf(stderr, "usage: kyt-edit-screenshot DIR\n");
    return 2;
  }
  // Must precede the window system, since Qt chooses its platform when the application object is
  // created. The last argument 0 keeps a value that is already set, so the caller can still choose
  // another platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  HWindowSystem windowSystem(argc, argv);
  QApplication::setFont(QFont("DejaVu Sans", 10));
  // Nobody is there to answer a box: its text is reported and the picture is not written.
  bool boxShown = false;
  // The timer also fires inside the nested event loop of a modal box, so it can close a box while
  // editMessage() is still waiting for the answer.
  QTimer boxes;
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
      return;
    // Stays set after the box is gone, so a window that appears later is not photographed either.
    boxShown = true;
    for (QLabel* label : modal->findChildren<QLabel*>())
      if (!label->text().isEmpty())
        std::fprintf(stderr, "kyt-edit-screenshot: %s\n", label->text().toStdString().c_str());
    modal->close();
  });
  boxes.start(50);
  const std::string sample = HApplication::installationRoot().std() + "/share/kyt/sample/";
  try {
    // 8,388,608 bytes. The processing object works on this storage, so it is declared outside the
    // block in which the controller lives.
    std::vector<char> storage(std::size_t(1) << 23);
    HString error;
    if (!KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()), HString(sample + "TABLES"), "",
                                           "VOVIVIDU.QXB", error)) {
      std::fprintf(stderr, "kyt-edit-screenshot: %s\n", error.std().c_str());
      return 1;
    }
    // Binary mode keeps the line ends of the message as they are in the file.
    std::ifstream in(sample + "messages/MT103.fin", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Each value in the related data ends with this byte, the last one included: ":PRT:0" is
    // followed by 0xFF and then by ":CMT:".
    const std::string ff(1, '\xFF');
    const std::string related = ":ZANTO:relWKS" + ff + ":MID:MSG0001" + ff + ":PRT:0" + ff + ":CMT:Urgent payment" + ff;
    KytAPIMessage host(HString(text.str()), HString(related), KytAPIItemList(), "SWIFTFIN", "SWIFTC1", "103");
    KytAPIServer server("", "");
    KytAPIUser user(&server);
    KytAPIMPUserExitAnchorList anchors;
    HSet<HString> queue;
    for (const char* key : {"KytMActAccept", "KytMActReject", "KytMActSave"})
      queue.add(key);
    KytCProfile profile(nullptr, nullptr);
    profile.enableNotification();
    KytCProfileForFunction forFunction;
    HFrameWindow owner(100, HWindowSystem::desktopWindow(), nullptr);
    // The owner lives on the stack, so closing it must not delete it.
    owner.setDestroyOnClose(false);
    bool saved = false;
    {
      // The controller is given addresses of the profile, the owner, the queue data and the
      // message. The inner block ends it before any of them goes.
      ShotController controller;
      controller.initializePart();
      controller.setProfile(&profile);
      controller.setProfileForFunction(&forFunction);
      controller.setOwningWindow(&owner);
      controller.setQueueRelatedData(&queue);
      controller.setMessage(&host);
      controller.setTitleObjectText("MT 103 MSG0001");
      auto* processing = new KytAPIMessageProcessing(storage.data(), &server, &user, &anchors);
      processing->setQueueRelatedData(&queue);
      controller.adopt(processing);
      controller.editMessage();
      KytMWFormattedViewWindow* window = controller.formattedViewAvailable();
      if (window && !boxShown) {
        window->moveSizeTo(HRectangle(HPoint(0, 0), HSize(720, 640)));
        // Lets the pending resize and layout events run, so that the grab shows the window at 720
        // by 640.
        QApplication::processEvents();
        const std::filesystem::path file = out / "mt103-body.png";
        saved = window->widget()->grab().save(QString::fromStdString(file.string()));
        if (saved)
          std::printf("%s\n", file.c_str());
      }
    }
    QApplication::processEvents();
    // No window, a box that was shown and a failed save all leave saved false and end here.
    if (!saved) {
      std::fprintf(stderr, "kyt-edit-screenshot: the body window could not be written\n");
      return 1;
    }
  } catch (const HException& e) {
    std::fprintf(stderr, "kyt-edit-screenshot: %s\n", e.text());
    return 1;
  }
  return 0;
}
