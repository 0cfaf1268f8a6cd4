// What tests of messages worked on from a function share: a list entry found by its information,
// the body window's entry fields typed over with the keyboard, and a message's related data as
// the host hands it out.
#pragma once

#include "../../kytscreen/tests/ScreenFinders.h"
#include "DeskFixture.h"

#include <kytdesk/KytCFunctionView.h>

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIMessage.h>
#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWSelectMessageTypeDialog.h>
#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenMessageRoot.h>

#include <gtest/gtest.h>

#include <QTest>

#include <string>

namespace desktest {

// The information texts of a list entry, joined.
inline std::string infoOf(KytCFunctionViewContainerMessageListCnrObj& entry) {
  std::string info;
  for (std::size_t n = 1; n <= 5; ++n)
    info += entry.info(n).std() + " ";
  return info;
}

// The list's entry of the message whose information names the reference; null when none does.
inline KytCFunctionViewContainerMessageListCnrObj* listedEntry(KytCFunctionView& view, const char* reference) {
  for (HCnrObj* object : view.messageListContainer().objects())
    if (auto* entry = dynamic_cast<KytCFunctionViewContainerMessageListCnrObj*>(object);
        entry && infoOf(*entry).find(reference) != std::string::npos)
      return entry;
  return nullptr;
}

// The entry field of a top field of the body window's screen (kind 0 the option, 1 the data).
inline DScreenEntryField* bodyEntryOf(KytMWMessageProcessingController& editor, const char* field, int kind = 1) {
  KytMAPI* body = editor.messagePartData("KytMPBody");
  auto* root = body ? dynamic_cast<DScreenMessageRoot*>(body->messageData()->screenMessage()) : nullptr;
  return root ? ::entryOf(topField(root, field), kind) : nullptr;
}

// Types over what the entry field holds, with the keyboard; returns the widget typed into.
inline QWidget* typeOver(DScreenEntryField& entry, const char* text) {
  entry.setFocus();
  entry.control()->selectRange(HRange(0, long(entry.control()->text().length())));
  QTest::keyClicks(entry.control()->widget(), text);
  return entry.control()->widget();
}

// Selects the row of the given key in whichever application and category offers it.
inline bool pickType(KytMWSelectTypeBasePart& panel, const std::string& key) {
  for (unsigned long a = 0; a < panel.applicationBox().count(); ++a) {
    panel.applicationBox().select(a);
    for (unsigned long c = 0; c < panel.categoryBox().count(); ++c) {
      panel.categoryBox().select(c);
      HComboBox& types = panel.messageTypeBox();
      for (unsigned long t = 0; t < types.count(); ++t)
        if (types.itemText(t).std().rfind(key + " ", 0) == 0) {
          types.select(t);
          return panel.selectedMessageType() != nullptr;
        }
    }
  }
  return false;
}

// Chooses the message type or template to create a message from in the selection dialog that is
// the modal window, then OK. Gives what went wrong.
inline std::string chooseToCreate(QWidget* modal, bool messageType, const char* choice) {
  auto* dialog = dynamic_cast<KytMWSelectMessageTypeDialog*>(HWindow::windowFor(modal));
  if (!dialog) {
    modal->close();
    return "not the selection dialog";
  }
  // The dialog opens on message types; the function's templates come from the host.
  KytMWSelectTypeBasePart& panel = dialog->panel();
  if ((dialog->isMessageTypeMode() != 0) != messageType)
    (messageType ? dialog->messageTypeRadioButton() : dialog->templateRadioButton()).click();
  if (!waitFor([&] {
        return dialog->isEnabled() && (dialog->isMessageTypeMode() != 0) == messageType &&
               panel.applicationBox().count() > 0;
      })) {
    dialog->close();
    return messageType ? "no message types" : "no templates";
  }
  if (!pickType(panel, choice)) {
    dialog->close();
    return std::string(choice) + " is not offered";
  }
  dialog->okButton().click();
  return "";
}

// The related data of a message as the host hands it out, fetched without a lock.
inline std::string relatedDataOnHost(KytAPIServer& server, const char* functionId, const std::string& id) {
  KytAPIMessageQueueing read(&server, functionId, HString(id.c_str()));
  read.enableNotification();
  read.initializePart();
  read.setAuditInfo(KytAPIAuditInfo("KYTMAIN", "", "", ""));
  read.retrieve(NOLOCK);
  EXPECT_EQ(read.done(), 1);
  return read.message().relatedData().std();
}

} // namespace desktest
