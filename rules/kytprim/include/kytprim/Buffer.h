// The string of the definition model: in the rule arena a length and a self-relative reference
// to its bytes; on the heap or stack an owning string for keys and temporaries. And the string
// pool that hands out one arena string per distinct text during a load.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Environment.h>

#include <halden/HString.h>

#include <unordered_map>
#include <string_view>
#include <type_traits>

class DClientRules;

// 8 bytes in the arena: length, then the reference to the bytes. A heap string cannot hold a
// distance to heap bytes (they may lie far beyond 2 GiB from it), so it marks its data field as
// heap-owned and holds, in place of the length, the handle of its bytes in a process-wide table
// that is read without a lock. That is why a CBuffer is never copied byte by byte.
// A string in the arena is part of the image: assigning to it is refused with
// HPreconditionViolation, since it would write heap state into the image; destroying one leaves
// the image as it is and logs the misuse (a destructor never throws).
class KYT_EXPORT CBuffer : public CArenaObject {
public:
  CBuffer();
  CBuffer(const HString& text);
  CBuffer(const CBuffer& other);
  ~CBuffer();
  CBuffer& operator=(const HString& text);
  CBuffer& operator=(const CBuffer& other);

  bool operator==(const HString& text) const;
  bool operator==(const CBuffer& other) const { return compare(other) == 0; }
  bool operator<(const CBuffer& other) const { return compare(other) == -1; }
  int compare(const CBuffer& other) const;
  operator HString() const;

  int length() const { return isHeapString() ? heapLength() : length_.get(); }
  // For an arena string; a heap string refuses it.
  void setLength(int length);
  // First byte, or null when there are none.
  const char* data() const;
  // Makes this an arena string whose bytes are at address (null: none).
  void setData(void* address);
  // The bytes as a view of length characters (empty when there are none). Inline for arena
  // strings, which are most of what is read.
  std::string_view view() const {
    if (isHeapString()) return heapView();
    const int n = length_.get();
    const char* bytes = static_cast<const char*>(data_.get(this));
    if (n <= 0 || !bytes) return std::string_view();
    return std::string_view(bytes, static_cast<std::size_t>(n));
  }
  bool isHeapString() const { return data_.distance() == heapMarker; }

  // Reads one string field into a private arena copy (not pooled); error is not touched.
  void extractData(HString& text, int& position, HString& error, DClientRules& rules);

  // The load-time check (ArenaVerifier.h): an image holds no heap strings, and the bytes of an
  // arena string lie inside it.
  template <class Verifier>
  void verifyArena(Verifier& verifier) const {
    int n = length_.get();
    const void* bytes = data_.get(this);
    if (isHeapString() || n < 0 || (bytes && !verifier.holds(bytes, std::size_t(n))) ||
        (n > 0 && !bytes))
      verifier.fail(this);
  }

private:
  // A distance of 1 would put the bytes inside this very object, so it never occurs in the arena.
  static constexpr std::int32_t heapMarker = 1;
  int heapLength() const;
  std::string_view heapView() const;
  void releaseHeapBytes();
  void takeHeapCopy(std::string_view bytes);
  void refuseInArena(const char* what) const;

  ArenaSigned length_; // the handle of the bytes for a heap string
  ArenaReference data_;
};

static_assert(sizeof(CBuffer) == 8 && alignof(CBuffer) == 1);
static_assert(std::is_nothrow_destructible_v<CBuffer>);

// A text field of an arena class: a typed reference to a (pooled) arena string. The usual three
// accessors of a field become one-liners:
//   HString key() const { return key_.text(this); }
//   const CBuffer* keyPointer() const { return key_.get(this); }
//   void setKeyPointer(const CBuffer* buffer) { key_.set(this, buffer); }
class ArenaText : public ArenaRef<const CBuffer> {
public:
  // The text, empty for none.
  HString text(const void* holder) const {
    const CBuffer* buffer = get(holder);
    return buffer ? HString(*buffer) : HString();
  }
  std::string_view view(const void* holder) const {
    const CBuffer* buffer = get(holder);
    return buffer ? buffer->view() : std::string_view();
  }
};

static_assert(sizeof(ArenaText) == 4 && alignof(ArenaText) == 1);

// One entry of the string pool: the text and the pooled arena string with the same bytes.
class KYT_EXPORT DBufferPointer {
public:
  DBufferPointer() = default;
  DBufferPointer(const HString key, const CBuffer* buffer) : key_(key), buffer_(buffer) {}
  bool operator<(const DBufferPointer& other) const { return key_ < other.key_; }
  const HString& key() const { return key_; }
  const CBuffer* buffer() const { return buffer_; }

private:
  HString key_;
  const CBuffer* buffer_ = nullptr;
};

// The string pool of one load: at most one arena string per distinct text.
class KYT_EXPORT DBufferPointerList {
public:
  CBuffer* extractString(HString& text, int& position);
  CBuffer* extractMultiLineString(HString& text, int& position);
  CBuffer* getString(const HString& value);
  std::size_t numberOfElements() const { return pool_.size(); }

private:
  // Looked up by the exact text for every string field of a load; its order is never observed.
  std::unordered_map<HString, const CBuffer*> pool_;
};
