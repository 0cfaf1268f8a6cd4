#include <testkit/SampleTableTypes.h>

#include <yaml-cpp/yaml.h>

namespace testkit::corpus {

std::set<std::string> sampleTableTypes(const std::filesystem::path& sourceDir) {
  std::set<std::string> types;
  for (const std::filesystem::directory_entry& e :
       std::filesystem::directory_iterator(sourceDir / "sample" / "tables")) {
    if (e.path().extension() != ".yaml") continue;
    // A file may hold its field catalogue and its messages as two documents.
    for (const YAML::Node& doc : YAML::LoadAllFromFile(e.path().string())) {
      if (doc["kind"].as<std::string>() != "messages") continue;
      for (const YAML::Node& m : doc["messages"]) types.insert(m["type"].as<std::string>());
    }
  }
  return types;
}

} // namespace testkit::corpus
