// Numbered resources: texts from the library's catalogue, bitmaps and icons from its directory.
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include "HaldenQt.h"

#include <halden/HApplication.h>
#include <kytcore/TextCatalogue.h>

#include <optional>
#include <string>

namespace {

// The library's stem: its catalogue name without directory and ".msg".
std::string stemOf(const HString& library) {
  std::string name = TextCatalogue::fileNameFor(library.c_str());
  const auto slash = name.find_last_of('/');
  if (slash != std::string::npos)
    name.erase(0, slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".msg") == 0)
    name.resize(name.size() - 4);
  return name;
}

} // namespace

HResourceId::HResourceId(unsigned long id, const char* library) : id_(id), library_(library ? library : "") {}

HString HResourceId::library() const {
  return library_.length() ? library_ : HWindowSystem::userResourceLibrary();
}

namespace {
std::optional<HString> lookUp(const HString& library, unsigned long id) {
  const auto catalogue = TextCatalogue::load(TextCatalogue::locate(library.c_str(), ""));
  if (catalogue)
    if (auto text = catalogue->text(id))
      return HString(*text);
  return std::nullopt;
}
} // namespace

HString HResourceId::string() const {
  const HString lib = library();
  if (auto text = lookUp(lib, id_))
    return *text;
  return HString(stemOf(lib)) + "#" + HString(static_cast<long>(id_));
}

bool HResourceId::hasString() const { return lookUp(library(), id_).has_value(); }

namespace {
QString imagePath(const HString& library, unsigned long id) {
  const HString path = HApplication::installationRoot() + "/share/kyt/resources/" + HString(stemOf(library)) +
                       "/" + HString(static_cast<long>(id)) + ".png";
  return haldenui::toQt(path);
}
} // namespace

HBitmap HResourceId::bitmap() const { return HBitmap(QPixmap(imagePath(library(), id_))); }

HIcon HResourceId::icon() const {
  const QPixmap pixmap(imagePath(library(), id_));
  return pixmap.isNull() ? HIcon() : HIcon(QIcon(pixmap));
}
