// The editor's printout on the workstation: the host's print flag read, the message blocked on
// the host while it is printed, the printout on the profile's printer or into a file, and the
// flag written back for the host to take in when the hold ends.
#include <kytdesk/KytCActiveMessage.h>
#include <kytdesk/KytCFunctionView.h>

#include <halden/HException.h>
#include <haldenui/HWindowSystem.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPrinter.h>

namespace {

using C = KytMWMessageProcessingController;

constexpr unsigned long alreadyPrintedText = 1613;
constexpr unsigned long editorFailure = 2040;

[[noreturn]] void editorError(const HString& insert) {
  throw HException(KytAPIMessageText(editorFailure, "kytmpeu_", insert).text().c_str(), 0, HException::unrecoverable);
}

KytAPIFieldReference printFlag() {
  KytAPIFieldReference reference;
  reference.setName("MRDPRINT");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  reference.setOption(0);
  return reference;
}

// The body window, else the text view, else none.
HWindow* boxOwner(C& controller) {
  if (KytMWFormattedViewWindow* formatted = controller.formattedViewAvailable())
    return formatted;
  if (KytMWControllerTextView* text = controller.textViewAvailable())
    return &text->frame();
  return nullptr;
}

} // namespace

void KytCActiveMessage::handlePrintMessage() {
  C* controller = mpc();
  KytAPIMessageQueueing* queueing = messageQueueing();
  if (!controller || !queueing)
    return;
  try {
    KytAPIMessageProcessing* processing = controller->messageProcessingAPI();
    bool printed = qelEdition_;
    if (!qelEdition_) {
      if (!processing)
        editorError("36");
      KytAPIFieldReference reference = printFlag();
      KytAPIMessageManipulationReport report;
      HString value;
      int status = 0;
      if (!processing->readMessageData(status, C::relatedDataPartName, reference, report, value))
        editorError(HString(status));
      printed = value == "1";
    }
    if (KytMWZantoDataViewWindow* data = controller->zantoDataViewAvailable(); data && !printed) {
      // The operator prints once the host data shows the message as printed.
      KytCMessageBox box(boxOwner(*controller));
      box.show(KytAPIMessageText(alreadyPrintedText, "kytcmsg.dll"), 0);
      controller->enableMessageToPrint(0);
      controller->enableMessagePrinted(1);
      data->positionOnSiblings();
      data->setFocus();
      return;
    }
    blockedForPrint_ = false;
    if (!qelEdition_ && queueing->state() == KytAPIMessageQueueing::retrieved && !printed) {
      // The block's own reply decides before the print goes on; its done event is no answer.
      queueing->block();
      queueing->done();
      blockedForPrint_ = true;
    }
    const HString text = controller->getMessageToPrint();
    KytCProfile* settings = profile();
    int series = 0, stop = 0;
    int result = 0;
    if (settings && settings->isPrinterOption()) {
      HFont font = settings->printerFont();
      KytCPrinter printer(settings->printerQueue(), settings->printerProperties(), &font, 1);
      result = printer.printMessage(text, 0, series, stop);
      // A queue that writes files: the function window tells where the printout is.
      if (const HString file = printer.printedFile(); !file.isEmpty() && functionView())
        functionView()->statusText().setText(KytAPIMessageText(1527, "kytcmsg.dll", file).text());
    } else {
      KytCPrinter printer(HWindowSystem::desktopWindow(), boxOwner(*controller),
                          settings ? settings->printerPrintedFileName() : HString());
      result = printer.printMessage(text, 0, series, stop);
      if (settings && !printer.printFileName().isEmpty())
        settings->setPrinterPrintedFileName(printer.printFileName());
    }
    if (result != 0 && stop == 0 && !qelEdition_ && !printed) {
      KytAPIFieldReference reference = printFlag();
      KytAPIMessageManipulationReport report;
      int status = 0;
      if (!processing->writeMessageData(status, C::relatedDataPartName, reference, report, "1"))
        editorError(HString(status));
      if (!controller->mapMessagePartToNet(C::relatedDataPartName, HString(), functionView()))
        editorError("36");
      controller->enablePrintFlagChanged(1);
    }
    controller->enableMessagePrinted(1);
  } catch (const KytAPIException& error) {
    KytCMessageBox(nullptr).show(error, 0);
    controller->enableMessagePrinted(1);
  } catch (const HException& error) {
    KytCMessageBox(nullptr).show(error, 0);
    controller->enableMessagePrinted(1);
  }
}
