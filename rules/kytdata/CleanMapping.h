// The last network text this thread mapped in full without asking any exit on the walk. Such a
// walk depends on nothing but the rules, the definition, the owner and the text, so the same
// text under the same rules maps again; a rules load or an exit asked during the walk leaves
// nothing remembered. A walk whose reads asked no exit only because the shipped exits were bound
// untraced maps again only while they still are.
#pragma once

#include <kytdata/DMessage.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/RulesWatch.h>

#include <halden/HString.h>

#include <cstdint>
#include <string>

// What a walk from network text depends on when it asks no exit.
struct CleanMappingKey {
  const CRules* rules;
  const CMessage* definition;
  // Handed to the exits, had any been asked.
  const KytMAPI* owner;
  // The definition's category, the network's id and the text.
  const HString &category, &network, &text;
};

class CleanMapping {
public:
  using Watch = RulesWatch;

  void remember(const Watch& watch, const CleanMappingKey& key) {
    if (!watch.unchanged()) return;
    loadCount_ = watch.loadCount();
    readsSkippedExits_ = rulesStorageExitsAnswerFromTheirArguments();
    rules_ = key.rules;
    definition_ = key.definition;
    owner_ = key.owner;
    category_ = key.category.std();
    network_ = key.network.std();
    text_ = key.text.std();
  }
  bool mapsAgain(const CleanMappingKey& key) const {
    return definition_ && loadCount_ == rulesLoadCount() &&
           (!readsSkippedExits_ || rulesStorageExitsAnswerFromTheirArguments()) &&
           rules_ == key.rules && definition_ == key.definition && owner_ == key.owner &&
           category_ == key.category.std() && network_ == key.network.std() &&
           text_ == key.text.std();
  }

private:
  std::uint64_t loadCount_ = 0;
  bool readsSkippedExits_ = false;
  const CRules* rules_ = nullptr;
  const CMessage* definition_ = nullptr;
  const KytMAPI* owner_ = nullptr;
  std::string category_;
  std::string network_;
  std::string text_;
};

// This thread's.
inline CleanMapping& lastCleanMapping() {
  thread_local CleanMapping last;
  return last;
}
