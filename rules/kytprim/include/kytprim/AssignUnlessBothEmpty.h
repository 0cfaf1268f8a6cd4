// Assignment of a text or a sequence that is mostly empty on both sides, as the members of the
// reports and references copied at every read are: then there is nothing to copy.
#pragma once

namespace kytprim {

// Inline at every use, so that the usual case costs two tests and no call.
template <class Value>
[[gnu::always_inline]] inline void assignUnlessBothEmpty(Value& to, const Value& from) {
  if (!from.isEmpty() || !to.isEmpty()) to = from;
}

} // namespace kytprim
