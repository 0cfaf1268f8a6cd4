// One prompt offered for a field: the value and its description.
#pragma once

#include <halden/HString.h>

#include <vector>

struct ScreenPrompt {
  HString value;
  HString description;
};
using ScreenPromptList = std::vector<ScreenPrompt>;
