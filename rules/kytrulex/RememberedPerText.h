// What a rule read from its control data, kept per text by each thread up to a bound: the rules
// of a message are asked over and over with the same texts. What a text refuses is not kept, so
// that it is refused again.
#pragma once

#include <halden/HString.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

inline constexpr std::size_t rememberedTexts = 1024;

// Held by the caller for its call: a later text may make the thread forget all it kept.
template <class Read, class Make>
std::shared_ptr<const Read> rememberedPerText(const HString& text, Make make) {
  thread_local std::unordered_map<std::string, std::shared_ptr<const Read>> read;
  if (auto found = read.find(text.std()); found != read.end()) return found->second;
  auto made = std::make_shared<const Read>(make());
  if (read.size() >= rememberedTexts) read.clear();
  read.emplace(text.std(), made);
  return made;
}
