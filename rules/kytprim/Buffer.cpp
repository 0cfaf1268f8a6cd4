// Rule strings: arena strings reached by self-relative references, heap strings that own their
// bytes through a process-wide handle table, and the string pool of a load.
#include <kytprim/Buffer.h>
#include <kytprim/RuleText.h>

#include <halden/HException.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The bytes of the heap strings by handle. Readers take no lock: a handle is published in its
// string only after its slot is written, and a chunk, once made, never moves nor goes away.
// Only making and releasing handles is serialised.
class HeapBytes {
public:
  struct Slot {
    const char* bytes;
    int length;
  };

  const Slot& slot(std::uint32_t handle) const {
    return chunks_[handle >> chunkBits].load(std::memory_order_acquire)[handle & (chunkSize - 1)];
  }
  std::uint32_t put(std::string_view bytes) {
    auto copy = std::make_unique<char[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    std::lock_guard<std::mutex> lock(mutex_);
    std::uint32_t handle = freeHandle();
    Slot& s =
        chunks_[handle >> chunkBits].load(std::memory_order_relaxed)[handle & (chunkSize - 1)];
    s.bytes = copy.release();
    s.length = static_cast<int>(bytes.size());
    return handle;
  }
  void erase(std::uint32_t handle) {
    const char* released;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Slot& s =
          chunks_[handle >> chunkBits].load(std::memory_order_relaxed)[handle & (chunkSize - 1)];
      released = s.bytes;
      s = Slot{nullptr, 0};
      free_.push_back(handle);
    }
    delete[] released;
  }

private:
  static constexpr std::uint32_t chunkBits = 12;
  static constexpr std::uint32_t chunkSize = 1u << chunkBits;
  static constexpr std::uint32_t chunkCount = 1u << 14;

  std::uint32_t freeHandle() {
    if (!free_.empty()) {
      std::uint32_t handle = free_.back();
      free_.pop_back();
      return handle;
    }
    if (next_ == chunkSize * chunkCount) throw std::bad_alloc();
    std::uint32_t handle = next_++;
    std::atomic<Slot*>& chunk = chunks_[handle >> chunkBits];
    if (!chunk.load(std::memory_order_relaxed))
      chunk.store(new Slot[chunkSize](), std::memory_order_release);
    return handle;
  }

  std::mutex mutex_;
  std::vector<std::uint32_t> free_;
  std::uint32_t next_ = 0;
  std::atomic<Slot*> chunks_[chunkCount] = {};
};

// Never destroyed, so heap strings of static objects can still release their bytes at exit.
HeapBytes& heapBytes() {
  static HeapBytes* table = new HeapBytes;
  return *table;
}

std::uint32_t handleOf(const ArenaSigned& field) { return static_cast<std::uint32_t>(field.get()); }

} // namespace

CBuffer::CBuffer() {
  length_.set(0);
  data_.clear();
}

CBuffer::CBuffer(const HString& text) : CBuffer() { takeHeapCopy(text.view()); }

CBuffer::CBuffer(const CBuffer& other) : CBuffer() { takeHeapCopy(other.view()); }

CBuffer::~CBuffer() {
  // A throw from here would end the process inside a container or while another exception
  // unwinds, so the misuse goes to the log and the image is left as it is.
  if (SEnvironment().contains(this, sizeof(CBuffer))) {
    HPreconditionViolation misuse("an arena string is never destroyed");
    misuse.logExceptionData();
    return;
  }
  releaseHeapBytes();
}

CBuffer& CBuffer::operator=(const HString& text) {
  refuseInArena("an arena string is never assigned");
  // The text is copied before the own bytes go, so that a text made from this string is safe.
  std::string bytes(text.std());
  takeHeapCopy(bytes);
  return *this;
}

CBuffer& CBuffer::operator=(const CBuffer& other) {
  refuseInArena("an arena string is never assigned");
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
  if (n == 0) return fallback;
  int c = std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c < 0 ? -1 : 1;
  return fallback;
}

CBuffer::operator HString() const {
  std::string_view bytes = view();
  return HString(bytes.data(), bytes.size());
}

void CBuffer::setLength(int length) {
  if (isHeapString()) throw HPreconditionViolation("a heap string keeps the length of its bytes");
  length_.set(length);
}

int CBuffer::heapLength() const { return heapBytes().slot(handleOf(length_)).length; }

const char* CBuffer::data() const {
  if (isHeapString()) return heapBytes().slot(handleOf(length_)).bytes;
  return static_cast<const char*>(data_.get(this));
}

void CBuffer::setData(void* address) {
  releaseHeapBytes();
  data_.set(this, address);
}

std::string_view CBuffer::heapView() const {
  const HeapBytes::Slot& s = heapBytes().slot(handleOf(length_));
  return std::string_view(s.bytes, static_cast<std::size_t>(s.length));
}

void CBuffer::extractData(HString& text, int& position, HString&, DClientRules&) {
  int n = readDecimal(text, position, 3);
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
  position += 3 + n;
}

void CBuffer::releaseHeapBytes() {
  if (!isHeapString()) return;
  heapBytes().erase(handleOf(length_));
  length_.set(0);
  data_.clear();
}

void CBuffer::takeHeapCopy(std::string_view bytes) {
  refuseInArena("an arena string never owns heap bytes");
  releaseHeapBytes();
  length_.set(0);
  data_.clear();
  if (bytes.empty()) return;
  length_.set(static_cast<std::int32_t>(heapBytes().put(bytes)));
  data_.setMarker(heapMarker);
}

void CBuffer::refuseInArena(const char* what) const {
  if (SEnvironment().contains(this, sizeof(CBuffer))) throw HPreconditionViolation(what);
}

CBuffer* DBufferPointerList::extractString(HString& text, int& position) {
  return getString(getLLString(text, position));
}

CBuffer* DBufferPointerList::extractMultiLineString(HString& text, int& position) {
  return getString(getMultiLineString(text, position));
}

CBuffer* DBufferPointerList::getString(const HString& value) {
  auto found = pool_.find(value);
  if (found != pool_.end()) return const_cast<CBuffer*>(found->second);
  SEnvironment arena;
  CBuffer* buffer = ::new (arena.allocate(sizeof(CBuffer))) CBuffer();
  void* bytes = arena.allocate(value.length());
  if (value.length() > 0) std::memcpy(bytes, value.data(), value.length());
  buffer->setData(bytes);
  buffer->setLength(static_cast<int>(value.length()));
  pool_.emplace(value, buffer);
  return buffer;
}
