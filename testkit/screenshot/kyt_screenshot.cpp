// kyt-screenshot DIR: renders the client's windows offscreen over a sample installation and
// writes them to DIR as PNG files, for the README. KYT_DIR names the installation; without it the
// build's sample installation is used.
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCLogonView.h>

#include <haldenui/HWindowSystem.h>
#include <halden/HApplication.h>
#include <halden/HException.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The sample user's functions as the local server lists them, without a host.
class SampleUser : public KytAPIUser {
public:
  explicit SampleUser(KytAPIServer* server) : KytAPIUser(server) {}
  KytAPIUser& retrieveFunctions() override { return *this; }
  void answer() {
    const struct {
      const char* id;
      std::uint32_t count;
      const char* info;
    } functions[] = {{"AUTHOR", 2, "Authorisation"},
                     {"CREATE", 0, "New messages"},
                     {"OUTBOX", 1, "Sent messages"},
                     {"REPAIR", 3, "Repair of incoming messages"},
                     {"SMCREATE", 0, "New messages stored by the client"},
                     {"VERIFY", 1, "Verification"}};
    KytAPIListOfFunctionEntries list;
    for (const auto& f : functions)
      list.add(KytAPIFunctionListEntry(f.id, f.count, f.info, "", KytAPIItemList(), KytAPIListOfKeyFields(),
                                       KytAPIItemList()));
    putFunctions(list);
    putRetrieved(1);
  }
};

bool save(HWindow& window, const std::filesystem::path& file) {
  QApplication::processEvents();
  if (!window.widget()->grab().save(QString::fromStdString(file.string()))) {
    std::fprintf(stderr, "kyt-screenshot: cannot write %s\n", file.c_str());
    return false;
  }
  std::printf("%s\n", file.c_str());
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kyt-screenshot DIR\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  HWindowSystem windowSystem(argc, argv);
  if (!std::getenv("KYT_DIR")) {
    const std::string sample = HApplication::installationRoot().std() + "/share/kyt/sample/";
    setenv("KYT_DIR", sample.c_str(), 1);
  }
  QApplication::setFont(QFont("DejaVu Sans", 10));
  try {
    KytCLogonView view(false, 15000, HWindowSystem::desktopWindow(), nullptr);
    view.setAutoDeleteObject(false);
    view.programName().setText("kyt");
    view.initializePart();
    view.useridEntry().setText("SAMPLE");
    view.show();
    if (!save(view, out / "logon.png"))
      return 1;
    view.hide();

    KytAPIServer server("NodeName", "KYTHOST");
    SampleUser user(&server);
    user.enableNotification();
    auto* list = new KytCFunctionListView(&user, &server, nullptr, 12400, HWindowSystem::desktopWindow(), &view,
                                          HRectangle(HPoint(165, 35), HSize(540, 420)));
    list->enableNotification();
    list->initializePart();
    list->sortDescendingValue().setValue(true);
    user.answer();
    const bool saved = save(*list, out / "functionlist.png");
    list->setAutoDeleteObject(false);
    delete list;
    if (!saved)
      return 1;
  } catch (const HException& e) {
    std::fprintf(stderr, "kyt-screenshot: %s\n", e.text());
    return 1;
  }
  return 0;
}
