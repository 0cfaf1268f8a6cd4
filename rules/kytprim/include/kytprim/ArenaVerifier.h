// The load-time check of a rules image read from a file: from the root, every reference lands
// inside the image on room for an object of the kind its holder expects, and every list and text
// lies inside it. The image is only read; nothing in it is changed or trusted before it is
// checked.
//
// An arena class names its members for the walk in one line,
//   auto arenaMembers() const { return std::tie(name_, flag_, lengths_); }
// (a derived class puts its base's first: std::tuple_cat(CBase::arenaMembers(), std::tie(...))),
// and the walk refuses to compile when the members named do not fill the class. The kit's lists
// and tagged references walk themselves (verifyArena); a class with a layout of its own
// (elements behind a header, a reference typed by a kind) gets a verifyArenaObject overload
// beside the walk that instantiates it.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Environment.h>

#include <kyt/Export.h>

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <vector>

class ArenaVerifier;

namespace arenaverify {
template <class T>
void verifyObject(ArenaVerifier& verifier, const T& object);
} // namespace arenaverify

class KYT_EXPORT ArenaVerifier {
public:
  ArenaVerifier(const void* image, std::size_t length);

  // Walks everything reachable from root, the object at the start of the image: true when sound.
  template <class Root>
  bool verifyImage(const Root& root) {
    if (!holds(&root, sizeof(Root))) {
      fail(&root);
      return false;
    }
    arenaverify::verifyObject(*this, root);
    drain();
    return sound();
  }
  bool sound() const { return failures_ == 0; }
  // Places found wrong: the walk stops at the first, so this is 0 or 1.
  int failures() const { return failures_; }
  // The offset in the image of the first place found wrong.
  std::size_t firstBadOffset() const { return badOffset_; }
  // Objects and list elements the walk has taken on; it refuses an image once they outnumber a
  // few per byte, which a sound image never needs.
  std::size_t steps() const { return steps_; }

  // What the walks of the classes use.
  // True when [address, address + size) lies inside the image (the end itself for size 0).
  bool holds(const void* address, std::size_t size) const;
  // Records the place at as wrong, unless a place was found wrong before: what lies behind the
  // first wrong place is garbage and not walked.
  void fail(const void* at);
  // An object of kind T is expected at target (null: none), reached through the field at.
  template <class T>
  void reached(const void* at, const T* target) {
    using Kind = std::remove_cv_t<T>;
    if (!target) return;
    enqueue(at, target, sizeof(Kind), &verifyAt<Kind>, kindOf<Kind>());
  }
  // count elements of Element lying from first on, counted by the field at: false, with the
  // field recorded, when the count is negative or they leave the image.
  template <class Element>
  bool holdsElements(const void* at, const void* first, int count) {
    if (failures_) return false;
    if (count < 0 || (count > 0 && !first) ||
        (count > 0 && !holds(first, std::size_t(count) * sizeof(Element))) ||
        !takeSteps(at, std::size_t(count))) {
      fail(at);
      return false;
    }
    return true;
  }
  // An object that lies inside the one being walked.
  template <class T>
  void inlineObject(const T& object) {
    arenaverify::verifyObject(*this, object);
  }

private:
  using VerifyAt = void (*)(ArenaVerifier&, const void*);
  struct Pending {
    const void* object;
    VerifyAt verify;
  };
  template <class T>
  static void verifyAt(ArenaVerifier& verifier, const void* object) {
    arenaverify::verifyObject(verifier, *static_cast<const T*>(object));
  }
  static unsigned nextKind();
  template <class T>
  static unsigned kindOf() {
    static const unsigned kind = nextKind();
    return kind;
  }
  void enqueue(const void* at, const void* target, std::size_t size, VerifyAt verify,
               unsigned kind);
  void drain();
  // Counts n more steps taken on through the field at: false when that passes the budget.
  bool takeSteps(const void* at, std::size_t n);

  std::uintptr_t start_;
  std::size_t length_;
  // The objects reached and not yet walked: a list, not recursion, so that a long chain in a
  // damaged image cannot exhaust the stack.
  std::vector<Pending> pending_;
  // Objects already walked, by offset and kind: shared sub-rules are walked once, and a
  // reference that leads back is no loop. The first kind met at an offset is kept by offset
  // (kind + 1, 0 for none); another kind at the same offset, which is rare, in a set.
  std::vector<std::uint16_t> kindAt_;
  std::unordered_set<std::uint64_t> otherKinds_;
  int failures_ = 0;
  std::size_t badOffset_ = 0;
  std::size_t steps_ = 0;
  std::size_t stepBudget_;
};

namespace arenaverify {

template <class Tuple>
struct MembersSize;
template <class... Members>
struct MembersSize<std::tuple<Members...>> {
  static constexpr std::size_t value = (sizeof(std::remove_cvref_t<Members>) + ... + 0);
};

inline void member(ArenaVerifier&, const void*, const ArenaSigned&) {}
inline void member(ArenaVerifier&, const void*, const ArenaUnsigned&) {}
template <class T>
void member(ArenaVerifier& verifier, const void* holder, const ArenaRef<T>& reference) {
  verifier.reached(&reference, reference.get(holder));
}
template <class T>
requires std::is_base_of_v<CArenaObject, T>
void member(ArenaVerifier& verifier, const void*, const T& object) {
  verifier.inlineObject(object);
}

template <class T>
void verifyObject(ArenaVerifier& verifier, const T& object) {
  if constexpr (std::is_same_v<T, ArenaSigned> || std::is_same_v<T, ArenaUnsigned>) {
    // an integer element: any value will do
  } else if constexpr (requires { verifyArenaObject(verifier, object); }) {
    verifyArenaObject(verifier, object);
  } else if constexpr (requires { object.verifyArena(verifier); }) {
    object.verifyArena(verifier);
  } else if constexpr (requires { object.arenaMembers(); }) {
    using Members = decltype(object.arenaMembers());
    static_assert(MembersSize<Members>::value == sizeof(T),
                  "arenaMembers names every member of the class");
    std::apply([&](const auto&... m) { (member(verifier, &object, m), ...); },
               object.arenaMembers());
  } else {
    static_assert(std::is_empty_v<T>, "an arena class with members names them in arenaMembers");
  }
}

} // namespace arenaverify
