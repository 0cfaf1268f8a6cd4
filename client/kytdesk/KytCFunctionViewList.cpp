// The function window's host list: initiate, retrieve and release, the fill of the container
// with headings and key columns, the filter and the selection kept over a refill.
#include <kytdesk/KytCFunctionView.h>

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCLogonView.h>

#include "ContainerInUse.h"
#include "StatusLineText.h"

#include <haldenui/HResourceId.h>
#include <halden/HException.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>

#include <algorithm>
#include <ctime>

namespace {

using kytdesk_detail::timeNow;

using CnrObj = KytCFunctionViewContainerMessageListCnrObj;

// Takes one host message list from initiate through retrieve to release and mirrors it in the
// container. Each request raises the activity counters; the handler for its outcome leads to
// fillContainer, which wraps the new host entries, filters them, puts the selection back and
// lowers the counters. sequence_ holds the wrapped entries in the order of the host's list, so its
// size tells what is still to be fetched or wrapped. Requests to the host run inside
// showApiErrors, which reports a failure and lowers the counters in the caller's place.
const CnrObj* asObject(const HCnrObj* object) { return dynamic_cast<const CnrObj*>(object); }

} // namespace

// The cursor and the scroll may both reach the last object in one step: while the window waits
// for the host's next block, a second request would fetch the block after it too.
bool KytCFunctionViewContainerHandler::deltaReached(HCnrQueryDeltaEvent& event) {
  // A request raises the activity counters and handleApiNormalActive disables the window, so
  // isEnabled() stays false until the block is filled in.
  if (event.atLastObject() && view_.isEnabled())
    view_.retrieveMessageList();
  return false;
}

bool KytCFunctionViewContainerHandler::inuseChanged(HCnrEmphasisEvent& event) {
  kytdesk_detail::takeInUse<CnrObj>(event);
  return false;
}

bool KytCFunctionViewContainerHandler::help(HCnrHelpEvent&) {
  if (!helpWindow_)
    return false;
  helpWindow_->show(helpId);
  return true;
}

bool KytCFunctionView::KytCMessageListContainerFilter::isMemberOf(HCnrObj* object, HCnrCtl*) const {
  const CnrObj* message = asObject(object);
  // Hidden entries leave before the count: buildStatusLine already takes hidden_ off its figures,
  // so counting them here would subtract them twice.
  if (!message || message->entry()->isHidden())
    return false;
  bool member = false;
  const unsigned long index = box_.selection();
  // An item can still be selected after its text was edited, so the index counts as a choice only
  // while both texts agree. The notFound test comes first because itemText needs a real index.
  const bool typed = index == HBaseComboBox::notFound || box_.itemText(index) != box_.text();
  if (typed) {
    const HString pattern = box_.text();
    // An empty pattern lets the message through; any other is matched against messageInfo1()
    // alone.
    member = pattern.isEmpty() || message->entry()->messageInfo1().isLike(pattern.view());
  } else if (index == all) {
    member = true;
  } else if (index == inUse) {
    member = object->isInUse();
  }
  if (!member)
    counter_.setValue(static_cast<short>(counter_.value() + 1));
  return member;
}

// Turns an exception of the three caught kinds into a message box, the optional error text and a
// false result. A failure also lowers the activity counters, so a caller that gets false must not
// lower them again.
template <typename Action> bool KytCFunctionView::showApiErrors(Action action, bool stop, HString* text) {
  try {
    action();
    return true;
  } catch (const KytAPICommError& error) {
    // The first matching handler wins, so this one must stay ahead of the more general ones, or
    // stopApi would not be reached.
    messageBox_->show(error, 0);
    if (text)
      *text = messageBox_->transformedExceptionText();
    if (stop)
      KytCLogonView::stopApi(this);
  } catch (const KytAPIException& error) {
    messageBox_->show(error, 0);
  } catch (const HException& error) {
    messageBox_->show(error, 0);
  }
  if (text)
    *text = messageBox_->transformedExceptionText();
  indicateApiCriticalInactive();
  return false;
}

bool KytCFunctionView::hasSearchKeys() {
  return messageList_.hasTarget() && !messageList_->keys().isEmpty();
}

KytCFunctionView& KytCFunctionView::initiateMessageList() {
  // Text found among the items becomes a selection, so the filter reads it as that choice and not
  // as a typed pattern.
  const unsigned long index = filter_.locateText(filter_.text().c_str(), false);
  if (index != HBaseComboBox::notFound)
    filter_.select(index);
  if (showApiErrors([&] { return messageList_->initiated(); }, true, nullptr) && messageList_->initiated())
    return *this;
  indicateApiCriticalActive();
  if (!showApiErrors(
          [&] {
            const bool ascending = profileForFunction_.hasTarget() && profileForFunction_->isSortAscending();
            messageList_->setMode(ascending ? FIRST : LAST);
            // Both counts belong to the previous list; left standing, they would be subtracted
            // from the new list's figures in the status line.
            hidden_.setValue(0);
            filterCounter_.setValue(0);
            messageList_->setSort(0);
            buildStatusLine(KytAPIMessageText(1510, "kytcmsg.dll"));
            messageList_->setMaxNumber(pageSize);
            messageList_->initiate();
          },
          true, nullptr))
    toFront();
  return *this;
}

KytCFunctionView& KytCFunctionView::retrieveMessageList() {
  if (!showApiErrors(
          [&] {
            // Runs before the activity is raised, so leaving here needs no lowering. With 120
            // found and 120 in sequence_ nothing is requested; with 100 the next block is.
            if (!messageList_->initiated() || sequence_.size() >= messageList_->foundNumber())
              return;
            buildStatusLine(KytAPIMessageText(1511, "kytcmsg.dll"));
            indicateApiCriticalActive();
            messageList_->retrieve();
          },
          true, nullptr))
    toFront();
  return *this;
}

// A list that is not initiated has nothing to release, so its released handler is called directly.
// That handler lowers the activity raised here; on an error showApiErrors does.
KytCFunctionView& KytCFunctionView::releaseMessageList() {
  indicateApiCriticalActive();
  bool initiated = false;
  if (!showApiErrors([&] { initiated = messageList_->initiated() != 0; }, true, nullptr)) {
    toFront();
    return *this;
  }
  if (!initiated)
    return handleReleasedMessageList();
  // A refresh keeps the selection: the refill selects these again.
  saveSelection();
  cleanupMessageListSequence();
  if (!showApiErrors([&] { messageList_->release(); }, true, nullptr))
    toFront();
  return *this;
}

KytCFunctionView& KytCFunctionView::handleReleasedMessageList() {
  if (refresh_.value() && firstShow_.value()) {
    initiateMessageList();
    refresh_.setValue(false);
  } else {
    close();
  }
  // Ends the activity that releaseMessageList began. In a refresh the counter goes from 1 to 2
  // with the new initiate and back to 1 here, so the window stays busy until the fill is done.
  indicateApiCriticalInactive();
  return *this;
}

void KytCFunctionView::closeAfterError(bool searchList, const HString& text) {
  if (searchList)
    close();
  else
    buildStatusLine(text);
  toFront();
}

KytCFunctionView& KytCFunctionView::handleInitiatedMessageList() {
  HString text;
  bool initiated = false;
  if (!showApiErrors([&] { initiated = messageList_->initiated() != 0; }, true, &text)) {
    // No lowering of the activity here: showApiErrors has done it. The path below for a list not
    // initiated must do it itself, and the good path leaves it to fillContainer.
    closeAfterError(hasSearchKeys(), text);
    return *this;
  }
  if (!initiated) {
    buildStatusLine();
    // No fill follows: the activity that the initiate began ends here.
    indicateApiCriticalInactive();
    return *this;
  }
  if (function_)
    if (KytCFunctionListView* list = function_->functionListView())
      postNotification(*list, KytCFunctionListView::functionListSequenceModifiedId);
  return fillContainer();
}

KytCFunctionView& KytCFunctionView::handleRetrievedMessageList() { return fillContainer(); }

// Fits the columns to the host list: the info columns take the host's headers, then each distinct
// search key with a heading of its own gets a column. addNewEntries reads keyIds_ later, so slot k
// there and column firstKeyColumn + k must stay together.
void KytCFunctionView::setHeadings() {
  KytAPIMessageList& list = *messageList_.target();
  const HString headers[5] = {list.header1(), list.header2(), list.header3(), list.header4(), list.header5()};
  HString headings[5];
  for (std::size_t n = 0; n < 5; ++n) {
    const std::size_t column = CnrObj::firstInfoColumn + n;
    // Kept even if the column is removed next, because the key descriptions below are compared
    // with it.
    headings[n] = container_.column(column).heading();
    if (headers[n].isEmpty()) {
      container_.removeColumn(column);
    } else {
      headings[n] = headers[n];
      container_.setColumnHeading(column, headers[n]);
      container_.showColumn(column);
    }
  }
  const KytAPIListOfKeySearchItems& keys = list.keys();
  if (!keys.isEmpty())
    container_.showColumn(CnrObj::functionColumn);
  std::size_t collected = 0;
  for (const KytAPIKeySearch& key : keys) {
    // Takes an id once: keys A, B, A fill two slots and the third key is passed over. The search
    // stops at collected, so unfilled slots are not compared.
    if (std::find(keyIds_.begin(), keyIds_.begin() + static_cast<std::ptrdiff_t>(collected), key.id()) !=
        keyIds_.begin() + static_cast<std::ptrdiff_t>(collected))
      continue;
    if (collected == keyIds_.size())
      break;
    keyIds_[collected] = key.id();
    HString description;
    if (!functions_.isEmpty())
      if (const KytAPIKeyField* field = functions_.begin()->keys().locate(key.id()))
        description = field->info();
    const std::size_t column = CnrObj::firstKeyColumn + collected;
    // A description that already heads an info column leaves the key column without a heading, and
    // the loop below then removes it. The id keeps its slot in keyIds_.
    const bool taken = std::find(std::begin(headings), std::end(headings), description) != std::end(headings);
    container_.setColumnHeading(column, !description.isEmpty() && !taken ? description : HString());
    if (!description.isEmpty() && !taken)
      container_.showColumn(column);
    ++collected;
  }
  bool keyColumn = false;
  for (std::size_t column = CnrObj::firstKeyColumn; column <= CnrObj::lastKeyColumn; ++column) {
    const std::size_t k = column - CnrObj::firstKeyColumn;
    if (k >= collected || container_.column(column).heading().isEmpty() || keyIds_[k].isEmpty())
      container_.removeColumn(column);
    else
      keyColumn = true;
  }
  const std::size_t last = container_.lastColumn();
  container_.setColumnSeparators(last, false, container_.column(last).hasHorizontalSeparator());
  if (keyColumn) {
    container_.setSplitColumn(CnrObj::lastInfoColumn);
    // The split stands at two thirds of the width: a container 900 wide is split at 600.
    container_.setSplitBarPosition(static_cast<unsigned long>(container_.size().width() / 3 * 2));
    container_.setColumnSeparators(CnrObj::lastInfoColumn, false,
                                   container_.column(CnrObj::lastInfoColumn).hasHorizontalSeparator());
  }
}

void KytCFunctionView::addNewEntries() {
  KytAPIMessageList& list = *messageList_.target();
  const KytAPIListOfMessageEntries& host = list.messages();
  KytCMessageListSequence fresh;
  fresh.reserve(pageSize);
  const std::string user = user_.hasTarget() ? user_->id().upperCased().std() : std::string();
  // The host's list still has the entries already wrapped at its front. With 100 in sequence_ and
  // 150 sent, the loop skips 100 and wraps 50, which holds only while both keep the same order.
  std::size_t skip = sequence_.size();
  for (const KytAPIMessageListEntry& message : host) {
    if (skip > 0) {
      --skip;
      continue;
    }
    // Owned through sequence_ after the insert below, until cleanupMessageListSequence deletes it.
    auto* entry = new KytCMessageListEntry(message);
    for (std::size_t k = 0; k < keyIds_.size(); ++k) {
      if (keyIds_[k].isEmpty())
        continue;
      for (const KytAPIKeyValue& value : message.keyValues())
        if (value.id() == keyIds_[k]) {
          // Key value infos are numbered from 1, the slots of keyIds_ from 0.
          entry->setKeyValueInfo(k + 1, value.value());
          break;
        }
    }
    bool allowed = true;
    // The user names are compared without regard to case. Sequential operation is refused if this
    // user was the last on the message and its function carries KytNoSeqOp; a function that is not
    // found leaves it allowed.
    if (!user.empty() && message.lastUser().upperCased().std() == user)
      if (const KytAPIFunctionListEntry* function = functions_.locate(message.functionId()))
        allowed = !function->properties().containsKey(HString("KytNoSeqOp"));
    entry->enableSequentialOperationAllowed(allowed);
    fresh.push_back(entry);
  }
  // An empty container is a refill after a release, which saved the selection before it went.
  if (!sequence_.empty())
    saveSelection();
  sequence_.insert(sequence_.end(), fresh.begin(), fresh.end());
  container_.refreshItems();
  // Filtering drops the selection, which is why it is saved before this call and restored after
  // it.
  filterMessageListContainer(&container_, &filter_, &filterCounter_);
  if (function_)
    function_->processActiveMessagesModified();
  restoreSelection();
  // Caching follows what the host still has: 100 loaded of 120 found turns it on, 120 of 120 turns
  // it off.
  const bool more = sequence_.size() < list.foundNumber();
  if (more && !container_.isCaching())
    container_.enableCaching(1);
  else if (!more && container_.isCaching())
    container_.disableCaching();
}

KytCFunctionView& KytCFunctionView::fillContainer() {
  HString text;
  const bool done = showApiErrors(
      [&] {
        auto lastId = [&] {
          const std::vector<HCnrObj*> objects = container_.objects();
          return objects.empty() ? HString() : asObject(objects.back())->messageId();
        };
        HString last = lastId();
        KytAPIMessageList& list = *messageList_.target();
        // The headings are set on a first fill, before anything was retrieved; while the flag
        // stands, a refresh keeps the columns.
        if (!headingsDone_ && list.initiated() && !list.retrieved()) {
          headingsDone_ = true;
          setHeadings();
        }
        if (list.messages().numberOfElements() > sequence_.size()) {
          last = lastId();
          addNewEntries();
        }
        if (!last.isEmpty()) {
          const std::vector<HCnrObj*> objects = container_.objects();
          auto found = std::find_if(objects.begin(), objects.end(),
                                    [&](HCnrObj* object) { return asObject(object)->messageId() == last; });
          // Goes to the object before the former last one, so reading continues near the start of
          // the new block: if 50 was last when 51 to 100 arrived, the cursor lands on 49. A former
          // last object in first place has none before it.
          if (found != objects.end() && found != objects.begin()) {
            HCnrObj* before = *(found - 1);
            container_.scrollToObject(before);
            container_.setCursor(before);
          }
        }
        // Must come before buildStatusLine, which prints this time.
        refreshTime_.setText(timeNow());
        buildStatusLine();
        if (function_)
          function_->updateNumberOfMessages();
        if (!isMinimized()) {
          setFocus();
          positionOnSiblings();
          show();
        }
        postNotification(*this, deferSetfocusId);
        // Last step of the action: if a step above throws, showApiErrors lowers the counters
        // instead, so they drop once either way.
        indicateApiCriticalInactive();
      },
      true, &text);
  if (!done)
    closeAfterError(hasSearchKeys(), text);
  return *this;
}

KytCFunctionView& KytCFunctionView::filterMessageListContainer(HCnrCtl* container, HComboBox* combo,
                                                               HKzShortPart* counter) {
  // isMemberOf just adds to the counter, so without this reset the rejects of the last filtering
  // would be counted again.
  counter->setValue(0);
  container->filter(KytCMessageListContainerFilter(*combo, *counter));
  container->refresh();
  processDeselectAllMessageListContainer();
  updatePushButtons();
  buildStatusLine();
  return *this;
}

// The container selects its shown objects, or drops its selection, in one step and quietly: one
// object at a time costs a search of the container for each.
KytCFunctionView& KytCFunctionView::processSelectAllMessageListContainer() {
  container_.disableNotification();
  container_.selectAll();
  container_.enableNotification();
  container_.refresh();
  // Notifications were off during the selection, so the buttons are updated by a direct call.
  updatePushButtons();
  return *this;
}

KytCFunctionView& KytCFunctionView::processDeselectAllMessageListContainer() {
  container_.disableNotification();
  container_.deselectAll();
  container_.enableNotification();
  container_.refresh();
  updatePushButtons();
  return *this;
}

KytCFunctionView& KytCFunctionView::saveSelection() {
  savedSelection_.clear();
  // Ids are kept, not objects, because a refresh deletes the entries and wraps new ones.
  for (HCnrObj* object : container_.selectedObjects())
    savedSelection_.insert(asObject(object)->messageId());
  return *this;
}

KytCFunctionView& KytCFunctionView::restoreSelection() {
  // Objects the filter now hides stay unselected, and a saved id without an object has no effect.
  for (HCnrObj* object : container_.objects())
    if (!object->isHidden() && savedSelection_.count(asObject(object)->messageId()))
      container_.select(object);
  return *this;
}

KytCFunctionView& KytCFunctionView::cleanupMessageListSequence() {
  container_.removeFilter();
  KytCMessageListSequence copy = std::move(sequence_);
  // A moved-from vector has unspecified content, so it is emptied explicitly. The container is
  // then refreshed against the empty sequence before the entries it showed are deleted.
  sequence_.clear();
  container_.refreshItems();
  for (KytCMessageListEntry* entry : copy) {
    entry->disableNotification();
    delete entry;
  }
  return *this;
}
