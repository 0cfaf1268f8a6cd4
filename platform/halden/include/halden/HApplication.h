// The application object's non-window part: the program's arguments and where its installation
// lies. The installation is found from the program's own file, so a build tree works as one.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class KYT_EXPORT HApplication {
public:
  // Keeps a copy of the command line; argument 0 is the program as it was called.
  static void setArguments(int argc, const char* const* argv);
  static const std::vector<HString>& arguments();
  static std::size_t argumentCount() { return arguments().size(); }
  // "" past the last argument.
  static HString argument(std::size_t index);

  // The program's file (/proc/self/exe); "" when it cannot be read.
  static HString executablePath();
  // KYT_HOME when set; else the nearest directory above the program's directory (itself first)
  // that holds share/kyt; else the parent of the program's directory.
  static HString installationRoot();
  // <root>/lib/kyt: the plug-ins.
  static HString pluginDir() { return installationRoot() + "/lib/kyt"; }
  // <root>/share/kyt/texts: the text catalogues.
  static HString textDir() { return installationRoot() + "/share/kyt/texts"; }
  // The root that the program at this path belongs to (the search above without KYT_HOME).
  static HString installationRootFor(const HString& programPath);
};
