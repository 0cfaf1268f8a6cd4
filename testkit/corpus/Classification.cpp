// Which corpus messages the round trip takes: whole, of a defined type, and written in what the
// network allows. Acknowledgements are of the type "ACK".
#include <testkit/CorpusMessages.h>

#include <cstdio>

namespace testkit::corpus {

namespace {

constexpr std::string_view xSet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-?:().,'+ ";

bool allowed(std::string_view text, std::size_t i, bool inTextBlock) {
  char c = text[i];
  if (xSet.find(c) != std::string_view::npos) return true;
  if (!inTextBlock) return c == '{' || c == '}';
  if (c == '\r') return i + 1 < text.size() && text[i + 1] == '\n';
  return c == '\n' && i > 0 && text[i - 1] == '\r';
}

std::string where(std::string_view text, std::size_t i) {
  std::size_t line = 1;
  for (std::size_t k = 0; k < i; ++k) line += text[k] == '\n';
  unsigned char c = static_cast<unsigned char>(text[i]);
  char shown[48];
  if (c >= 0x20 && c < 0x7f)
    std::snprintf(shown, sizeof shown, "line %zu: '%c'", line, c);
  else
    std::snprintf(shown, sizeof shown, "line %zu: byte 0x%02X", line, c);
  return shown;
}

} // namespace

Classification classify(const CorpusMessage& message, const std::set<std::string>& definedTypes) {
  if (message.fragment) return {std::string(fragmentReason), ""};
  if (!definedTypes.count(message.type)) {
    if (message.service) return {std::string(typeReason), "acknowledgement"};
    return {std::string(typeReason), message.type.empty() ? "no type" : "MT " + message.type};
  }
  std::string_view text = message.text;
  std::size_t body = text.find("{4:");
  if (body == std::string_view::npos) return {std::string(fragmentReason), "no text block"};
  // A service message's block 4 holds tagged fields, as the header blocks do.
  if (message.service) body = text.size();
  std::size_t bodyEnd = text.find("\r\n-}", body);
  if (bodyEnd == std::string_view::npos) bodyEnd = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool inTextBlock = i >= body + 3 && i < bodyEnd + 2;
    if (!allowed(text, i, inTextBlock)) return {std::string(charactersReason), where(text, i)};
  }
  return {};
}

} // namespace testkit::corpus
