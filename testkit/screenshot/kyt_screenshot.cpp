// kyt-screenshot DIR: renders the client's windows offscreen over a sample installation and
// writes them to DIR as PNG files, for the README. KYT_DIR names the installation; without it the
// build's sample installation is used.
#include <kytdesk/KytCLogonView.h>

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
#include <string>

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
    QApplication::processEvents();
    const std::filesystem::path file = out / "logon.png";
    if (!view.widget()->grab().save(QString::fromStdString(file.string()))) {
      std::fprintf(stderr, "kyt-screenshot: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
    view.hide();
  } catch (const HException& e) {
    std::fprintf(stderr, "kyt-screenshot: %s\n", e.text());
    return 1;
  }
  return 0;
}
