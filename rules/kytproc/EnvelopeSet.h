// The envelopes of a processing object by envelope id. The set owns them: an envelope added
// under an id already held replaces the one there, which is destroyed with its part.
#pragma once

#include <kytproc/KytAPIMPEnvelope.h>

#include <halden/HString.h>

#include <map>
#include <memory>

class KytAPIMPEnvelopeSet {
public:
  using Map = std::map<HString, std::unique_ptr<KytAPIMPEnvelope>>;

  KytAPIMPEnvelope* find(const HString& id) const {
    auto found = envelopes_.find(id);
    return found == envelopes_.end() ? nullptr : found->second.get();
  }
  void add(std::unique_ptr<KytAPIMPEnvelope> envelope) {
    HString id = key(envelope.get());
    envelopes_[id] = std::move(envelope);
  }
  // Destroys the envelope with its part; false when none is held under the id.
  bool remove(const HString& id) { return envelopes_.erase(id) != 0; }
  std::size_t size() const { return envelopes_.size(); }
  Map::const_iterator begin() const { return envelopes_.begin(); }
  Map::const_iterator end() const { return envelopes_.end(); }

private:
  Map envelopes_;
};
