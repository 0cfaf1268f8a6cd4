// An opened function against the real local server of the sample installation, signed on as
// SAMPLE without the desktop's windows: the test owns the controller.
#pragma once

#include "FunctionViewFixture.h"
#include "SignedOnSample.h"

#include <kytdesk/KytCFunction.h>

#include <memory>
#include <string>
#include <vector>

namespace desktest {

class FunctionViewEndToEnd : public SignedOnSample {
protected:
  void TearDown() override {
    function_.reset();
    SignedOnSample::TearDown();
    EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  }

  const KytAPIFunctionListEntry& hostEntry(const char* id) {
    const KytAPIFunctionListEntry* entry = user_->functions().locate(HString(id));
    EXPECT_NE(entry, nullptr) << id;
    return *entry;
  }
  // REPAIR's entry with the property words given in place of the host's.
  static KytAPIFunctionListEntry withWords(const KytAPIFunctionListEntry& entry, const std::vector<const char*>& words) {
    KytAPIItemList properties;
    for (const char* word : words)
      properties.add(HString(word));
    return KytAPIFunctionListEntry(entry.id(), entry.msgCount(), entry.info1(), entry.info2(), properties,
                                   entry.keys(), entry.printQueues());
  }
  // Opens the function as the function list opens it and waits for the first fill.
  KytCFunctionView& open(const KytAPIFunctionListEntry& entry, KytAPIListOfKeySearchItems keys = {},
                         int executeFind = 0, bool waitForFill = true) {
    KytAPIListOfFunctionEntries functions;
    functions.add(entry);
    id_.setText(entry.id());
    description_.setText(entry.info1());
    function_ = std::make_unique<KytCFunction>(server_.get(), nullptr, functions, user_.get(), &keys, &id_,
                                               &description_, nullptr, executeFind);
    function_->enableNotification();
    function_->initializePart();
    KytCFunctionView& view = *function_->functionView();
    if (!waitForFill)
      return view;
    EXPECT_TRUE(desktest::waitFor([&] { return view.isVisible() && view.criticalActivity() == 0 && view.isEnabled(); }))
        << (boxes_.texts.empty() ? view.statusText().text().std() : boxes_.texts.front());
    return view;
  }
  // The store knows no operator "GE": the refusal is shown as an invalid search and the search's
  // window closes, so it is not left disabled.
  void settleSearch(KytCFunctionView& view) {
    HWindow::Guard window = view.guard();
    EXPECT_TRUE(desktest::waitFor([&] { return !boxes_.texts.empty() && window.get() == nullptr; }));
    EXPECT_NE(boxes_.texts.front().find("KYT1243E"), std::string::npos) << boxes_.texts.front();
    EXPECT_EQ(function_->functionView(), nullptr);
    boxes_.texts.clear();
  }
  // A search on key 7 from its lowest value on.
  static KytAPIListOfKeySearchItems searchKeys() {
    KytAPIListOfKeySearchItems keys;
    keys.add(KytAPIKeySearch("7", "", "GE", "", ""));
    return keys;
  }
  static std::vector<std::string> shownButtons(KytCFunctionView& view) {
    std::vector<std::string> texts;
    for (std::size_t b = 0; b < KytCFunctionView::actionButtons; ++b) {
      HPushButton& button = view.actionButton(static_cast<KytCFunctionView::Button>(b));
      if (button.parent() != HWindowSystem::desktopWindow())
        texts.push_back(button.text().std());
    }
    return texts;
  }

  // Every box is answered and kept: none is expected.
  desktest::BoxAnswerer boxes_;
  HKzStringPart id_;
  HKzStringPart description_;
  std::unique_ptr<KytCFunction> function_;
};

} // namespace desktest
