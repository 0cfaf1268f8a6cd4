// kyt-screenshot DIR: renders the client's windows offscreen over a sample installation and
// writes them to DIR as PNG files, for the README. KYT_DIR names the installation; without it the
// build's sample installation is used.
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCFunctionView.h>
#include <kytdesk/KytCLogonView.h>
#include <testkit/AnsweredMessageList.h>

#include <haldenui/HWindowSystem.h>
#include <halden/HApplication.h>
#include <halden/HException.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzDataTypePart.h>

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
  // Fetches nothing, so the list stays empty until answer() is called. That lets the window be set
  // up first and receive the functions afterwards.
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
    // Set after the list, so whoever reacts to the flag finds the functions in place.
    putRetrieved(1);
  }
};

// REPAIR's messages as the sample store lists them, answered at once.
class RepairMessages : public testkit::AnsweredMessageList {
public:
  // Delivers the whole answer before it returns. The five info values of a row stand in the order
  // of the headers below: for MSG0001, "103" belongs to Type and "EUR1250,00" to Amount. Adding a
  // column means changing both.
  KytAPIMessageList& initiate() override {
    const struct {
      const char* id;
      const char* info[5];
    } rows[] = {{"MSG0001", {"103", "REF0001", "EUR1250,00", "261221", "SAMPBEBBAXXX"}},
                {"MSG0002", {"103", "REF0002", "USD80000,", "261222", "SAMPBEBBAXXX"}},
                {"MSG0003", {"202", "COV0001", "EUR1250,00", "261222", "SAMPBEBBAXXX"}}};
    KytAPIListOfMessageEntries messages;
    for (const auto& row : rows) {
      KytAPIMessageListEntry entry("REPAIR", row.id);
      entry.setMessageInfo1(row.info[0]).setMessageInfo2(row.info[1]).setMessageInfo3(row.info[2]);
      entry.setMessageInfo4(row.info[3]).setMessageInfo5(row.info[4]);
      messages.add(entry);
    }
    const HString headers[5] = {"Type", "Reference", "Amount", "Created", "Origin"};
    takeAnswer(messages, headers);
    putInitiated(1);
    return *this;
  }
  // Nothing is left to fetch, because initiate already delivered all entries.
  KytAPIMessageList& retrieve() override { return *this; }
  KytAPIMessageList& release() override {
    putInitiated(0);
    return *this;
  }
};

// Pending events are handled first so that outstanding layout and painting reach the picture. The
// image format follows from the file's extension. Prints the path on success; on failure it
// reports to stderr and returns false, which main turns into exit code 1.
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

// Exit codes are 0 when the pictures are written, 1 when a picture or a window fails, and 2 for a
// wrong argument count.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kyt-screenshot DIR\n");
    return 2;
  }
  // Must come before the window system is built, since Qt reads the platform when the application
  // starts. The final 0 keeps a platform already chosen in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  HWindowSystem windowSystem(argc, argv);
  // A KYT_DIR that is set wins, even if its value is empty.
  if (!std::getenv("KYT_DIR")) {
    const std::string sample = HApplication::installationRoot().std() + "/share/kyt/sample/";
    setenv("KYT_DIR", sample.c_str(), 1);
  }
  // A fixed family and size keep text widths from depending on the desktop's default font.
  QApplication::setFont(QFont("DejaVu Sans", 10));
  try {
    // The pictures show the window's own defaults, not a profile of the machine's.
    KytCDeskContext context;
    context.profile = [](HWindow*, HKzStringPart&, HKzBooleanPart&) { return std::make_unique<KytCLogonProfile>(); };
    KytCLogonView view(context, false, 15000, HWindowSystem::desktopWindow(), nullptr);
    // The view is a local object, so it must not delete itself; its scope ends its life.
    view.setAutoDeleteObject(false);
    view.programName().setText("kyt");
    view.initializePart();
    view.useridEntry().setText("SAMPLE");
    view.show();
    if (!save(view, out / "logon.png"))
      return 1;
    // Hidden, not destroyed: the function list window below is given its address.
    view.hide();

    KytAPIServer server("NodeName", "KYTHOST");
    SampleUser user(&server);
    user.enableNotification();
    // Created on the heap and deleted by hand below, after its picture is taken.
    auto* list = new KytCFunctionListView(&user, &server, nullptr, 12400, HWindowSystem::desktopWindow(), &view,
                                          HRectangle(HPoint(165, 35), HSize(540, 420)));
    list->enableNotification();
    list->initializePart();
    list->sortDescendingValue().setValue(true);
    // Called once the window is initialised and notification is on, so the entries arrive as they
    // would from a server that answers later.
    user.answer();
    // The result is kept rather than acted on at once, so that the window is deleted on success
    // and failure alike.
    const bool saved = save(*list, out / "functionlist.png");
    // Turned off before the explicit delete, so that the window cannot be deleted a second time.
    list->setAutoDeleteObject(false);
    delete list;
    if (!saved)
      return 1;

    // REPAIR opened: its message list window over the answered list.
    KytCProfile profile(nullptr, nullptr);
    profile.enableNotification();
    KytCProfileForFunction* forFunction = profile.getProfileForFunction("REPAIR");
    forFunction->enableNotification();
    HKzStringPart id, description;
    id.setText("REPAIR");
    description.setText("Repair of incoming messages");
    RepairMessages messages;
    messages.enableNotification();
    KytAPIItemList words;
    for (const char* word : {"Display", "Edit", "Delete", "Print", "MoveTo"})
      words.add(HString(word));
    KytAPIListOfFunctionEntries functions;
    functions.add(KytAPIFunctionListEntry("REPAIR", 3, "Repair of incoming messages", "", words,
                                          KytAPIListOfKeyFields(), KytAPIItemList()));
    // The window holds addresses of locals in this block, among them the server, profile, messages
    // and id, so it has to be closed before the block ends.
    auto* function = new KytCFunctionView(&server, &profile, &messages, &user, nullptr, &id, forFunction, 13000,
                                          HWindowSystem::desktopWindow(), nullptr);
    // Handling events may end with the window deleting itself. The guard then gives null, so it is
    // tested before each later use of the pointer that follows event handling.
    const HWindow::Guard guard = function->guard();
    function->setFunctionList(functions);
    function->setFunctionDescription(&description);
    function->enableNotification();
    function->initializePart();
    // Waits for the window's running activity to end, for at most 50 turns of the event loop, so
    // that a stuck activity cannot hang the program.
    for (int turn = 0; turn < 50 && guard.get() && function->criticalActivity() != 0; ++turn)
      QApplication::processEvents();
    if (guard.get())
      function->moveSizeTo(HRectangle(HPoint(120, 60), HSize(760, 420)));
    // If the window has gone, nothing is saved and this is false, which leads to exit code 1.
    const bool savedView = guard.get() && save(*function, out / "functionview.png");
    if (guard.get()) {
      // Closing is enabled first so that close() is accepted, and events are handled once more
      // while the objects the window uses still exist.
      function->enableClosing(1);
      function->close();
      QApplication::processEvents();
    }
    if (!savedView)
      return 1;
  } catch (const HException& e) {
    std::fprintf(stderr, "kyt-screenshot: %s\n", e.text());
    return 1;
  }
  return 0;
}
