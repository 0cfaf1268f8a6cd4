// Rule strings: arena strings reached by self-relative references, heap strings that own their
// bytes through a process-wide table, and the string pool of a load.
#include <kytprim/Buffer.h>
#include <kytprim/RuleText.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Bytes of the heap strings, by the address of the string that owns them.
class HeapBytes {
public:
  const char* find(const CBuffer* owner) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = bytes_.find(owner);
    // The pointer stays usable after the lock is gone: growth of the table does not move the
    // character arrays, so the bytes stay put until this owner gets new ones or is erased.
    return found == bytes_.end() ? nullptr : found->second.get();
  }
  void put(const CBuffer* owner, std::unique_ptr<char[]> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_[owner] = std::move(bytes);
  }
  void erase(const CBuffer* owner) {
    // Declared before the lock and so destroyed after it, which frees the bytes once the mutex is
    // released.
    std::unique_ptr<char[]> released;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = bytes_.find(owner);
    if (found == bytes_.end()) return;
    released = std::move(found->second);
    bytes_.erase(found);
  }

private:
  std::mutex mutex_;
  std::unordered_map<const CBuffer*, std::unique_ptr<char[]>> bytes_;
};

// Never destroyed, so heap strings of static objects can still release their bytes at exit.
HeapBytes& heapBytes() {
  static HeapBytes* table = new HeapBytes;
  return *table;
}

} // namespace

CBuffer::CBuffer() {
  length_.set(0);
  data_.clear();
}

CBuffer::CBuffer(const HString& text) : CBuffer() { takeHeapCopy(text.view()); }

// A copy owns heap bytes even when the source lies in the arena, since the source's reference is
// relative to its own address and would lead elsewhere from another one.
CBuffer::CBuffer(const CBuffer& other) : CBuffer() { takeHeapCopy(other.view()); }

CBuffer::~CBuffer() { releaseHeapBytes(); }

CBuffer& CBuffer::operator=(const HString& text) {
  // The text is copied before the own bytes go, so that a text made from this string is safe.
  std::string bytes(text.std());
  takeHeapCopy(bytes);
  return *this;
}

CBuffer& CBuffer::operator=(const CBuffer& other) {
  if (&other == this) return *this;
  std::string bytes(other.view());
  takeHeapCopy(bytes);
  return *this;
}

bool CBuffer::operator==(const HString& text) const { return view() == text.view(); }

int CBuffer::compare(const CBuffer& other) const {
  std::string_view a = view();
  std::string_view b = other.view();
  int fallback = a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  std::size_t n = std::min(a.size(), b.size());
  // An empty view may carry a null pointer, which must not reach memcmp. With "ab" and "abc" the
  // two common bytes are equal, and the fallback -1 puts the shorter string first.
  if (n == 0) return fallback;
  int c = std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c < 0 ? -1 : 1;
  return fallback;
}

CBuffer::operator HString() const {
  std::string_view bytes = view();
  return HString(bytes.data(), bytes.size());
}

const char* CBuffer::data() const {
  // The reference of a heap string holds a marker instead of a place in the arena, so the bytes
  // are looked up by this object's address.
  if (isHeapString()) return heapBytes().find(this);
  return static_cast<const char*>(data_.get(this));
}

void CBuffer::setData(void* address) {
  // This comes first because overwriting the reference removes the marker, and without it the
  // table entry would no longer be found and released.
  releaseHeapBytes();
  data_.set(this, address);
}

std::string_view CBuffer::view() const {
  int n = length();
  const char* bytes = data();
  if (n <= 0 || !bytes) return std::string_view();
  return std::string_view(bytes, static_cast<std::size_t>(n));
}

void CBuffer::extractData(HString& text, int& position, HString&, DClientRules&) {
  int n = readDecimal(text, position, 3);
  // Only the three digits are consumed here. Length 0 makes view() empty whatever the reference
  // still holds.
  if (n <= 0) {
    releaseHeapBytes();
    length_.set(0);
    position += 3;
    return;
  }
  HString value = fieldCharacters(text, position + 3, n);
  void* bytes = SEnvironment().allocate(static_cast<std::size_t>(n));
  std::memcpy(bytes, value.data(), static_cast<std::size_t>(n));
  setData(bytes);
  length_.set(n);
  // For "003abc" n is 3 and the position moves by 6.
  position += 3 + n;
}

void CBuffer::releaseHeapBytes() {
  if (!isHeapString()) return;
  heapBytes().erase(this);
  data_.clear();
}

// The bytes must not be this string's own, as those are released before the copy is made; both
// assignment operators pass a temporary for that reason.
void CBuffer::takeHeapCopy(std::string_view bytes) {
  releaseHeapBytes();
  length_.set(static_cast<int>(bytes.size()));
  if (bytes.empty()) {
    data_.clear();
    return;
  }
  auto copy = std::make_unique<char[]>(bytes.size());
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  heapBytes().put(this, std::move(copy));
  data_.setMarker(heapMarker);
}

CBuffer* DBufferPointerList::extractString(HString& text, int& position) { return getString(getLLString(text, position)); }

CBuffer* DBufferPointerList::extractMultiLineString(HString& text, int& position) {
  return getString(getMultiLineString(text, position));
}

// Equal texts yield one shared CBuffer, so a change made through the returned pointer shows
// wherever that text was read.
CBuffer* DBufferPointerList::getString(const HString& value) {
  auto found = pool_.find(value);
  if (found != pool_.end()) return const_cast<CBuffer*>(found->second.buffer());
  SEnvironment arena;
  CBuffer* buffer = ::new (arena.allocate(sizeof(CBuffer))) CBuffer();
  void* bytes = arena.allocate(value.length());
  if (value.length() > 0) std::memcpy(bytes, value.data(), value.length());
  buffer->setData(bytes);
  buffer->setLength(static_cast<int>(value.length()));
  pool_.emplace(value, DBufferPointer(value, buffer));
  return buffer;
}
