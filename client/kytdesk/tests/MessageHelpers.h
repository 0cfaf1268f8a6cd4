// What tests of messages worked on from a function share: a list entry found by its information,
// the body window's fields typed over or chosen from their lists with the keyboard (a new MT 103
// typed whole), and a message's related data as the host hands it out.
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
#include <kytscreen/DControlMultiLineEdit.h>
#include <kytscreen/DControlSelections.h>
#include <kytscreen/DScreenListBox.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenMultiLineEdit.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

// The screen of the body window; null when it has none.
inline DScreenMessageRoot* bodyScreenOf(KytMWMessageProcessingController& editor) {
  KytMAPI* body = editor.messagePartData("KytMPBody");
  return body ? dynamic_cast<DScreenMessageRoot*>(body->messageData()->screenMessage()) : nullptr;
}

// The entry field of a top field of the body window's screen (kind 0 the option, 1 the data).
inline DScreenEntryField* bodyEntryOf(KytMWMessageProcessingController& editor, const char* field, int kind = 1) {
  DScreenMessageRoot* root = bodyScreenOf(editor);
  return root ? ::entryOf(topField(root, field), kind) : nullptr;
}

// The screen object of kind T that comes n-th (from 0) of its kind in the top field's layout, as
// it is built now (a new option letter builds the field anew).
template <class T> T* bodyControlOf(KytMWMessageProcessingController& editor, const char* field, int n = 0) {
  DScreenMessageRoot* root = bodyScreenOf(editor);
  DScreenField* f = root ? topField(root, field) : nullptr;
  for (unsigned long i = 1; f && i <= f->children()->numberOfElements(); ++i)
    if (auto* found = dynamic_cast<T*>(f->children()->elementAtPosition(i)); found && n-- == 0)
      return found;
  return nullptr;
}

// Types over what the entry field holds, with the keyboard; returns the widget typed into.
inline QWidget* typeOver(DScreenEntryField& entry, const char* text) {
  entry.setFocus();
  entry.control()->selectRange(HRange(0, long(entry.control()->text().length())));
  QTest::keyClicks(entry.control()->widget(), text);
  return entry.control()->widget();
}

// Types the lines' text into the multi-line edit after what it holds, with the keyboard.
inline QWidget* typeLines(DScreenMultiLineEdit& lines, const char* text) {
  lines.setFocus();
  QTest::keyClicks(lines.control()->widget(), text);
  return lines.control()->widget();
}

// Chooses the value shown so in the drop-down list of the field's list box, as the operator
// does; false when the list does not offer it.
inline bool chooseShown(KytMWMessageProcessingController& editor, const char* field, const char* shown) {
  DScreenListBox* box = bodyControlOf<DScreenListBox>(editor, field);
  DControlComboBox* list = box ? box->comboControl() : nullptr;
  for (unsigned long i = 0; list && i < list->count(); ++i)
    if (list->itemText(i) == shown) {
      box->setFocus();
      list->select(i);
      return true;
    }
  return false;
}

// The fields of a new MT 103 that the sample's layout makes mandatory, typed by hand in screen
// order: the basic header's session and sequence numbers (the defaults leave them empty, and the
// check wants digits), the receiver in the application header, 20, 23B and 71A chosen from their
// lists, 32A, 50 with the letter K typed before its data, 59 without a letter. Returns the widget
// typed into last, null when a control was not found.
inline QWidget* typeCustomerTransfer(KytMWMessageProcessingController& editor, const char* reference) {
  enum Kind { entry, lines, choice };
  struct Typed {
    const char* field;
    Kind kind;
    int n; // the control's place among those of its kind in the field's layout, from 0
    const char* text;
  };
  // A field's option letter has the first entry; K builds field 50 anew with its own layout.
  const Typed typed[] = {{"SWBH", entry, 3, "0000"},           {"SWBH", entry, 4, "000000"},
                         {"SWAH", entry, 2, "SAMPDEFFXXXX"},   {"SW20", entry, 0, reference},
                         {"SW23", choice, 0, "Credit transfer"}, {"SW32", entry, 1, "261228"},
                         {"SW32", entry, 2, "EUR"},              {"SW32", entry, 3, "100,"},
                         {"SW50", entry, 0, "K"},                {"SW50", entry, 1, "12345678"},
                         {"SW50", lines, 0, "JOHN DOE"},         {"SW59", entry, 0, "87654321"},
                         {"SW59", lines, 0, "JANE ROE"},         {"SW71", choice, 0, "Shared"}};
  QWidget* last = nullptr;
  for (const Typed& t : typed) {
    SCOPED_TRACE(std::string(t.field) + " " + t.text);
    if (t.kind == choice) {
      EXPECT_TRUE(chooseShown(editor, t.field, t.text));
      continue;
    }
    auto* typedEntry = t.kind == entry ? bodyControlOf<DScreenEntryField>(editor, t.field, t.n) : nullptr;
    auto* typedLines = t.kind == lines ? bodyControlOf<DScreenMultiLineEdit>(editor, t.field, t.n) : nullptr;
    EXPECT_TRUE(typedEntry || typedLines) << "no such control";
    if (!typedEntry && !typedLines)
      return nullptr;
    last = typedEntry ? typeOver(*typedEntry, t.text) : typeLines(*typedLines, t.text);
  }
  return last;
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

// The selection dialog that is the modal window, in message type or template mode, with the
// choice picked; null with what went wrong (the dialog closed) otherwise.
inline KytMWSelectMessageTypeDialog* pickInSelection(QWidget* modal, bool messageType, const char* choice,
                                                     std::string& failure) {
  auto* dialog = dynamic_cast<KytMWSelectMessageTypeDialog*>(HWindow::windowFor(modal));
  if (!dialog) {
    modal->close();
    failure = "not the selection dialog";
    return nullptr;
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
    failure = messageType ? "no message types" : "no templates";
    return nullptr;
  }
  if (!pickType(panel, choice)) {
    dialog->close();
    failure = std::string(choice) + " is not offered";
    return nullptr;
  }
  failure.clear();
  return dialog;
}

// Chooses the message type or template to create a message from in the selection dialog that is
// the modal window, then OK. Gives what went wrong.
inline std::string chooseToCreate(QWidget* modal, bool messageType, const char* choice) {
  std::string failure;
  if (KytMWSelectMessageTypeDialog* dialog = pickInSelection(modal, messageType, choice, failure))
    dialog->okButton().click();
  return failure;
}

// As an operator chooses a message type in the selection dialog that is the modal window: the
// key typed into the field that has the focus (over what it shows), then Enter. Gives what went
// wrong.
inline std::string typeToCreate(QWidget* modal, const char* key) {
  auto* dialog = dynamic_cast<KytMWSelectMessageTypeDialog*>(HWindow::windowFor(modal));
  if (!dialog) {
    modal->close();
    return "not the selection dialog";
  }
  KytMWSelectTypeBasePart& panel = dialog->panel();
  if (!waitFor([&] { return dialog->isEnabled() && dialog->isMessageTypeMode() != 0 && panel.applicationBox().count() > 0; })) {
    dialog->close();
    return "no message types";
  }
  auto* box = qobject_cast<QComboBox*>(panel.messageTypeBox().widget());
  QWidget* field = box ? box->lineEdit() : nullptr;
  // The dialog is the active window, as on a display, so its field has the focus it gave it.
  QApplication::setActiveWindow(dialog->widget());
  if (!field || !waitFor([&] { return field->hasFocus(); }, 5000)) {
    dialog->close();
    return "the type's field has no focus";
  }
  QTest::keyClicks(field, key);
  QTest::keyClick(field, Qt::Key_Return);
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
