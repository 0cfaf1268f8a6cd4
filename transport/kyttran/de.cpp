// Data element catalogue, header access, the format check and the byte-order conversions.
// Every routine stays inside the element it is given: a length that reaches past its parent
// (or past the bytes received) is a format error, never a reason to read further.
#include "de_internal.h"

#include <kyttran/de.h>
#include <kyttran/trace.h>

#include <arpa/inet.h>

#include <cstdint>

namespace {

// Checks, converts, searches and builds elements that start with a 4-byte header: a length that
// counts the header itself, then an ID. Received bytes pass through kyttnthl, which checks them
// against this catalogue and turns them to host order in one pass; the lookups such as kyttlde and
// kyttgdsl work on host-order headers only. Outbound elements are appended in host order and
// turned by kytthtn as the last step. Row lengths include the header too: 8 for the 32-bit number
// is 4 bytes of header and 4 of content.
constexpr DE_CATALOG kCatalog[] = {
    {0x0100, 1024, KYTT_LL_MAXIMUM, "CR-PDU envelope"},
    {0x0101, 1024, KYTT_LL_MAXIMUM, "CC-PDU envelope"},
    {0x0102, 1024, KYTT_LL_MAXIMUM, "AD-PDU envelope"},
    {0x0109, 1024, KYTT_LL_MAXIMUM, "ER-PDU envelope"},
    {0x1001, 28, KYTT_LL_MAXIMUM, "client address"},
    {0x1002, 28, KYTT_LL_MAXIMUM, "server address"},
    {0x1003, 36, KYTT_LL_MAXIMUM, "conversation security"},
    {0x9204, 20, KYTT_LL_MAXIMUM, "security key"},
    {0x9205, 36, KYTT_LL_MAXIMUM, "application data encryption key"},
    {0x9206, 68, KYTT_LL_MAXIMUM, "application data authentication key"},
    {0xA101, 12, KYTT_LL_MAXIMUM, "node name"},
    {0xA102, 12, KYTT_LL_MAXIMUM, "application name"},
    {0xA108, 12, KYTT_LL_MAXIMUM, "conversation security user ID"},
    {0x9601, 83, KYTT_LL_MAXIMUM, "error text"},
    {0x81FF, 5, KYTT_LL_FIXED, "PDU trailer"},
    {0x9200, 8, KYTT_LL_FIXED, "32-bit number"},
    {0xA10A, 8, KYTT_LL_FIXED, "password encryption control"},
    {0xA109, 12, KYTT_LL_FIXED, "conversation security password"},
    {0x9201, 12, KYTT_LL_FIXED, "ASL correlation data"},
    {0x9600, 20, KYTT_LL_FIXED, "error information"},
    {0xB000, 5, KYTT_LL_FIXED, "request character"},
    {0xB001, 5, KYTT_LL_FIXED, "format character"},
    {0xB002, 5, KYTT_LL_FIXED, "system type"},
    {0xB004, 5, KYTT_LL_FIXED, "security method"},
    {0xB005, 5, KYTT_LL_FIXED, "application data encryption method"},
    {0xB006, 5, KYTT_LL_FIXED, "application data authentication method"},
    {0xB007, 5, KYTT_LL_FIXED, "user character"},
};
static_assert(sizeof kCatalog / sizeof kCatalog[0] == 27);

// Shared by every routine here and, through deTraceFile, by the library's other sources. The
// stream is borrowed from the SPPA given to kyttint and is not closed here, so it must stay open
// while it is set.
std::FILE* g_deTrace = nullptr;

// An ID without a row is no error: checkElement then applies only the general range and the
// parent's limit, and does not look inside the element.
const DE_CATALOG* findRow(uint16_t id) {
  for (const auto& row : kCatalog) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The high bit of the ID tells the two kinds apart: 0x1001 holds further elements, 0x9200 holds
// plain content.
bool isStructured(uint16_t id) { return id < 0x8000; }

void traceFailure(const char* what, uint16_t id, uint16_t ll) {
  std::FILE* f = g_deTrace;
  if (f == nullptr) return;
  kyttfprintf(f, "KYTTCD     %s\n", what);
  kyttfprintf(f, "KYTTCD     DE ID = %4.4X,  DE length = %d\n", id, ll);
}

void traceRowFailure(const char* what, const char* limit, uint16_t id, uint16_t ll,
                     uint16_t rowLL) {
  std::FILE* f = g_deTrace;
  if (f == nullptr) return;
  kyttfprintf(f, "KYTTCD     %s\n", what);
  kyttfprintf(f, "KYTTCD     DE ID = %4.4X,  DE length = %d,  %s = %d\n", id, ll, limit, rowLL);
}

// Checks one element (and, when convert is set, turns it from network to host order).
// level is that of the parent; avail is what the parent (or the receive buffer) leaves for it.
uint16_t checkElement(uint8_t* de, std::size_t avail, int level, bool convert, uint16_t* llOut) {
  using kyttran::detail::get16;
  using kyttran::detail::put16;
  // The header is read before anything is checked, so the caller must have made sure that at least
  // 4 bytes are there; checkTree and the loop below both do.
  uint16_t ll = get16(de);
  uint16_t id = get16(de + 2);
  if (convert) {
    ll = ntohs(ll);
    id = ntohs(id);
  }
  *llOut = ll;
  // The root comes in with level 0 and counts as level 1, so each recursion uses up one level.
  // This also bounds the recursion depth for hostile nesting.
  if (level + 1 > KYTT_DE_MAX_LEVELS) {
    traceFailure("More than 3 data element levels found", id, ll);
    return KYTT_CDE_LEVELS;
  }
  if (ll < KYTT_DE_HEADER_SIZE || ll > KYTT_DE_MAX_LL) {
    traceFailure("Data element length not within 4 .. 32k-1", id, ll);
    return KYTT_CDE_LENGTH_RANGE;
  }
  // The catalogue is asked before the parent's limit, which decides the code returned: a 32-bit
  // number with length 12 in 8 remaining bytes reports the fixed length, not the implicit one.
  const DE_CATALOG* row = findRow(id);
  if (row != nullptr && row->kind == KYTT_LL_FIXED && ll != row->ll) {
    traceRowFailure("Length of fix length data element incorrect", "required length", id, ll,
                    row->ll);
    return KYTT_CDE_FIXED_LENGTH;
  }
  if (row != nullptr && row->kind == KYTT_LL_MAXIMUM && ll > row->ll) {
    traceRowFailure("Maximum length of variable length data element exceded", "Max length", id, ll,
                    row->ll);
    return KYTT_CDE_MAX_LENGTH;
  }
  if (ll > avail) {
    traceFailure("Implicit data element length mismatch", id, ll);
    return KYTT_CDE_IMPLICIT_LENGTH;
  }
  if (row != nullptr && row->kind == KYTT_LL_MAXIMUM && isStructured(id)) {
    std::size_t offset = KYTT_DE_HEADER_SIZE;
    std::size_t remaining = ll - KYTT_DE_HEADER_SIZE;
    // The inner elements must fill the content exactly. With a length of 28, 24 bytes remain; two
    // elements of 12 bring that to 0, while a rest of 1 to 3 bytes cannot hold a header and fails.
    // A successful inner check guarantees a length of at least 4 and at most the remaining bytes,
    // so the loop advances and the subtraction cannot wrap.
    while (remaining > 0) {
      if (remaining < KYTT_DE_HEADER_SIZE) {
        traceFailure("Implicit data element length mismatch", id, ll);
        return KYTT_CDE_IMPLICIT_LENGTH;
      }
      uint16_t innerLL = 0;
      uint16_t rc = checkElement(de + offset, remaining, level + 1, convert, &innerLL);
      if (rc != KYTT_CDE_OK) return rc;
      offset += innerLL;
      remaining -= innerLL;
    }
  }
  // Reached only after the element and all its content have passed. When an inner element fails,
  // the ones before it are already in host order but the headers around it are not, so a buffer
  // that failed must not be used further.
  if (convert) {
    if (id == KYTT_DE_NUMBER) kyttran::detail::put32(de + 4, ntohl(kyttran::detail::get32(de + 4)));
    if (id == KYTT_DE_ERROR_INFO) {
      for (int i = 0; i < 4; ++i) {
        kyttran::detail::put32(de + 4 + 4 * i, ntohl(kyttran::detail::get32(de + 4 + 4 * i)));
      }
    }
    put16(de, ll);
    put16(de + 2, id);
  }
  return KYTT_CDE_OK;
}

uint16_t checkTree(uint8_t* de, std::size_t avail, bool convert) {
  if (de == nullptr) return KYTT_CDE_LENGTH_RANGE;
  // The header itself would lie outside the buffer, so the failure is traced with zeros instead of
  // an ID and a length.
  if (avail < KYTT_DE_HEADER_SIZE) {
    traceFailure("Implicit data element length mismatch", 0, 0);
    return KYTT_CDE_IMPLICIT_LENGTH;
  }
  uint16_t ll = 0;
  return checkElement(de, avail, 0, convert, &ll);
}

// Host to network order, without checks but never beyond the element or deeper than allowed.
void toNetwork(uint8_t* de, std::size_t avail, int level) {
  using kyttran::detail::get16;
  using kyttran::detail::get32;
  using kyttran::detail::put16;
  using kyttran::detail::put32;
  if (avail < KYTT_DE_HEADER_SIZE) return;
  uint16_t ll = get16(de);
  uint16_t id = get16(de + 2);
  // A length that reaches past the parent is clipped here rather than reported, since this
  // direction has no return code.
  std::size_t extent = ll < avail ? ll : avail;
  if (isStructured(id) && level < KYTT_DE_MAX_LEVELS) {
    std::size_t offset = KYTT_DE_HEADER_SIZE;
    while (offset + KYTT_DE_HEADER_SIZE <= extent) {
      // The inner length has to be read before the recursive call, which leaves it in network
      // order; the step to the next element needs the host value.
      uint16_t innerLL = get16(de + offset);
      // A length below 4 would not move the offset past the header, and 0 would never end the
      // loop; the rest of the content stays unconverted.
      if (innerLL < KYTT_DE_HEADER_SIZE) break;
      toNetwork(de + offset, extent - offset, level + 1);
      offset += innerLL;
    }
  }
  if (id == KYTT_DE_NUMBER && extent >= 8) put32(de + 4, htonl(get32(de + 4)));
  if (id == KYTT_DE_ERROR_INFO && extent >= 20) {
    for (int i = 0; i < 4; ++i) put32(de + 4 + 4 * i, htonl(get32(de + 4 + 4 * i)));
  }
  put16(de, htons(ll));
  put16(de + 2, htons(id));
}

// The element with ID id inside se, starting at offset; nullptr when there is none or the
// content is malformed before it.
uint8_t* findFrom(uint8_t* se, std::size_t offset, uint16_t id) {
  using kyttran::detail::get16;
  uint16_t ll = get16(se);
  // Only direct children are compared; a structured child is stepped over as a whole, so a match
  // deeper down is not found.
  while (offset + KYTT_DE_HEADER_SIZE <= ll) {
    uint8_t* e = se + offset;
    uint16_t ell = get16(e);
    if (ell < KYTT_DE_HEADER_SIZE || offset + ell > ll) return nullptr;
    if (get16(e + 2) == id) return e;
    offset += ell;
  }
  return nullptr;
}

} // namespace

namespace kyttran::detail {

std::FILE* deTraceFile() { return g_deTrace; }

// The caller must provide the room in the buffer and sets the length of the enclosing element
// itself, for example with kyttsh once everything is appended.
uint8_t* insertBytes(uint8_t* p, uint16_t id, const void* data, std::size_t n) {
  // Content too long for the length field appends nothing; the unchanged pointer is the only sign
  // of it.
  if (n > KYTT_DE_MAX_LL - KYTT_DE_HEADER_SIZE) return p;
  uint16_t ll = static_cast<uint16_t>(n + KYTT_DE_HEADER_SIZE);
  put16(p, ll);
  put16(p + 2, id);
  if (n > 0) std::memcpy(p + KYTT_DE_HEADER_SIZE, data, n);
  return p + ll;
}

// With max 8, a field of 8 characters without NUL gives an element of 12 bytes, and "ABC" gives
// one of 7.
uint8_t* insertField(uint8_t* p, uint16_t id, const char* field, std::size_t max) {
  std::size_t n = 0;
  while (n < max && field[n] != '\0') ++n;
  if (n == 0) return p;
  return insertBytes(p, id, field, n);
}

} // namespace kyttran::detail

extern "C" const DE_CATALOG* kyttcat(size_t* count) {
  if (count != nullptr) *count = sizeof kCatalog / sizeof kCatalog[0];
  return kCatalog;
}

extern "C" uint16_t kyttgll(const void* de) { return kyttran::detail::get16(de); }
extern "C" uint16_t kyttgid(const void* de) {
  return kyttran::detail::get16(static_cast<const uint8_t*>(de) + 2);
}
extern "C" void kyttsh(void* de, uint16_t ll, uint16_t id) {
  kyttran::detail::put16(de, ll);
  kyttran::detail::put16(static_cast<uint8_t*>(de) + 2, id);
}

// A null SPPA, or one without a stream, turns the element trace off for all users of the library.
extern "C" FILE* kyttint(SPPA* sppa) {
  g_deTrace = sppa != nullptr ? sppa->trace_stream : nullptr;
  return g_deTrace;
}

extern "C" uint16_t kyttcdel(const void* de, size_t avail) {
  // The check does not write when it does not convert.
  return checkTree(static_cast<uint8_t*>(const_cast<void*>(de)), avail, false);
}

// There is no outer limit here, so the root's own length is the only bound. Where the number of
// received bytes is known, kyttcdel checks against it.
extern "C" uint16_t kyttcde(const void* de) { return kyttcdel(de, SIZE_MAX); }

// Converts in place and must run once per buffer: on a little-endian host a second run would read
// the host-order lengths as swapped ones.
extern "C" uint16_t kyttnthl(void* de, size_t avail) {
  if (de != nullptr && g_deTrace != nullptr && avail >= KYTT_DE_HEADER_SIZE) {
    kyttfprintf(g_deTrace, "KYTTSC_nth Converting inbound PDU segment %4.4X to host format\n",
                kyttgid(de));
  }
  return checkTree(static_cast<uint8_t*>(de), avail, true);
}

extern "C" uint16_t kyttnth(void* de) { return kyttnthl(de, SIZE_MAX); }

// Expects a well-formed element in host order. On a little-endian host the header readers and
// lookups no longer work on it afterwards, so this comes after the last change to the content.
extern "C" void kytthtn(void* de) {
  if (de == nullptr) return;
  if (g_deTrace != nullptr) {
    kyttfprintf(g_deTrace, "KYTTSC_htn Converting outbound PDU segment %4.4X to network format\n",
                kyttgid(de));
  }
  // The root starts at level 1, which matches the count in checkElement, where the root's level is
  // 0 + 1.
  toNetwork(static_cast<uint8_t*>(de), SIZE_MAX, 1);
}

extern "C" uint16_t kytthns(uint16_t v) { return htons(v); }
extern "C" uint16_t kyttnhs(uint16_t v) { return ntohs(v); }
extern "C" uint32_t kytthnl(uint32_t v) { return htonl(v); }
extern "C" uint32_t kyttnhl(uint32_t v) { return ntohl(v); }

extern "C" void* kyttlde(void* se, uint16_t id) {
  if (se == nullptr || !isStructured(kyttgid(se))) return nullptr;
  return findFrom(static_cast<uint8_t*>(se), KYTT_DE_HEADER_SIZE, id);
}

// Walks through repeated elements: passing se as current starts at the first child, passing the
// last result goes on behind it. The ID of current is not compared, so the search may continue
// from a child of another kind.
extern "C" void* kyttldn(void* se, void* current, uint16_t id) {
  if (se == nullptr || current == nullptr) return nullptr;
  if (current == se) return kyttlde(se, id);
  if (!isStructured(kyttgid(se))) return nullptr;
  auto* s = static_cast<uint8_t*>(se);
  auto* c = static_cast<uint8_t*>(current);
  uint16_t ll = kyttgll(se);
  // The header of current must lie inside se; otherwise the offset computed below would not belong
  // to this element.
  if (c < s + KYTT_DE_HEADER_SIZE || c + KYTT_DE_HEADER_SIZE > s + ll) return nullptr;
  uint16_t cll = kyttgll(current);
  if (cll < KYTT_DE_HEADER_SIZE) return nullptr;
  return findFrom(s, static_cast<std::size_t>(c - s) + cll, id);
}

// The caller chooses both return values. The output is emptied first, so it holds an empty string
// on every path that returns missing with a usable buffer.
extern "C" uint32_t kyttgdsl(char* out, size_t out_size, void* se, uint16_t id, uint32_t found,
                             uint32_t missing) {
  if (out == nullptr || out_size == 0) return missing;
  out[0] = '\0';
  void* e = kyttlde(se, id);
  if (e == nullptr) return missing;
  // Cannot wrap, because findFrom returns no element shorter than its header. An element of 12
  // bytes gives 8 characters and needs an out_size of 9.
  std::size_t n = kyttgll(e) - KYTT_DE_HEADER_SIZE;
  // A value that does not fit is refused rather than cut: a cut name would match another.
  if (n + 1 > out_size) return missing;
  std::memcpy(out, static_cast<uint8_t*>(e) + KYTT_DE_HEADER_SIZE, n);
  out[n] = '\0';
  return found;
}

// The output must have room for KYTT_GDS_WORK_SIZE bytes, since no size is passed in.
extern "C" uint32_t kyttgds(char* out, void* se, uint16_t id, uint32_t found, uint32_t missing) {
  return kyttgdsl(out, KYTT_GDS_WORK_SIZE, se, id, found, missing);
}

// Reads back what kyttiuc writes: 0 for a missing element, 1 for one without content, otherwise
// its first character. With a null out it only tests for presence.
extern "C" uint32_t kyttgxc(char* out, void* se, uint16_t id, uint32_t found, uint32_t missing) {
  void* e = kyttlde(se, id);
  if (e == nullptr) {
    if (out != nullptr) *out = 0;
    return missing;
  }
  if (out != nullptr) {
    *out = kyttgll(e) > KYTT_DE_HEADER_SIZE ? static_cast<char*>(e)[KYTT_DE_HEADER_SIZE] : 1;
  }
  return found;
}

extern "C" void* kyttisz(void* p, uint16_t id, const char* text) {
  if (p == nullptr || text == nullptr || *text == '\0') return p;
  return kyttran::detail::insertBytes(static_cast<uint8_t*>(p), id, text, std::strlen(text));
}

extern "C" void* kyttiuc(void* p, uint16_t id, char c) {
  if (p == nullptr || c == 0) return p;
  // The character 1 stands for an element without content.
  if (c == 1) return kyttran::detail::insertBytes(static_cast<uint8_t*>(p), id, nullptr, 0);
  return kyttran::detail::insertBytes(static_cast<uint8_t*>(p), id, &c, 1);
}

// The length covers the nested elements, so a structured element is copied whole. It is read
// before the move because the two ranges may overlap and the source header may be overwritten.
extern "C" void* kyttide(void* p, const void* de) {
  if (p == nullptr || de == nullptr) return p;
  uint16_t ll = kyttgll(de);
  if (ll < KYTT_DE_HEADER_SIZE) return p;
  std::memmove(p, de, ll);
  return static_cast<uint8_t*>(p) + ll;
}
