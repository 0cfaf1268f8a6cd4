// The local printout of a selection: the message fetched with its lock is laid out by the rules
// and printed on the workstation, then the host is told of the printout or the message released.
#include <kytdesk/KytCFunction.h>

#include "FunctionActions.h"

#include <haldenui/HFont.h>
#include <haldenui/HWindowSystem.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPrinter.h>
#include <kytsvc/KytCProfile.h>

using namespace kytdesk_actions;

namespace {
constexpr const char* editorLibrary = "kytmpeu_.dll";
enum EditorText : unsigned long { internalError = 2040, printFailed = 2049 };
constexpr unsigned long printedToFileText = 1527;
// The place named in the internal error of a message that cannot be laid out.
constexpr const char* mappingPlace = "35";
} // namespace

void KytCFunction::printLocally(HCnrObj* object) {
  KytCFunctionView& view = *view_.target();
  KytCProfile* profile = profile_.target();
  printProcessing_.reset();
  printProcessing_ = std::make_unique<KytAPIMessageProcessing>(workingStorage_, server_.target(), user_.target(),
                                                              anchors_);
  // The host lookups of its exits run under the activity window over the view, as the editor's do.
  printProcessing_->setWindowHandler(printWindows_);
  HString error;
  if (!printProcessing_->mapFromKytAPIMessage(queueing_->message(), error, &view)) {
    const HString place = HString(mappingPlace) + " [" + error + "]";
    const HString text = KytAPIMessageText(internalError, editorLibrary, place).text();
    messageBox()->show(KytAPIMessageText(errorForMessageText, library, nameOf(object), text), 0);
    selectionStep_ = printReportSent;
    updatePrintedMessage(0);
    printCancelled_ = 0;
    return;
  }
  HString printout;
  HString second;
  const unsigned long lines = profile ? static_cast<unsigned long>(profile->printLinesPerPage()) : 0;
  if (!printProcessing_->printMessage(printout, second, 1, 0, error, 1, lines, "KytWorkingCopy", HString(),
                                      queueing_->functionId(), getPrintTime(), &view))
    HALDEN_THROW(HException(KytAPIMessageText(printFailed, editorLibrary).text().c_str(), 0));
  printCancelled_ = 0;
  int printed = 0;
  if (profile && profile->isPrinterOption()) {
    HFont font = profile->printerFont();
    KytCPrinter printer(profile->printerQueue(), profile->printerProperties(), &font, 1);
    printed = printer.printMessage(printout, severalMessages_, printerState_, printCancelled_);
    // A queue that writes files: the operator learns where the printout is.
    if (const HString file = printer.printedFile(); !file.isEmpty())
      view.statusText().setText(KytAPIMessageText(printedToFileText, "kytcmsg.dll", file).text());
  } else {
    KytCPrinter printer(HWindowSystem::desktopWindow(), &view,
                        profile ? profile->printerPrintedFileName() : HString());
    printed = printer.printMessage(printout, severalMessages_, printerState_, printCancelled_);
    if (profile && !printer.printFileName().isEmpty())
      profile->setPrinterPrintedFileName(printer.printFileName());
  }
  selectionStep_ = printReportSent;
  // This host edition is never told of a printout.
  updatePrintedMessage(!printCancelled_ && !serverType_ && printed ? 1 : 0);
}
