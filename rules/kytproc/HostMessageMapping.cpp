// A host message split into parts and joined again, the repair of envelope texts, and what
// callers ask after a mapping.
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include "EnvelopeSet.h"
#include "MessageProcessingErrors.h"
#include "PartMapping.h"

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>

#include <kytdefs/Message.h>

namespace {

constexpr char tagMarker[] = ":ZANTO:";
constexpr char endOfItem = '\xFF';

// Removes every "<marker>" X'FF' of the first marker, then of each next one while no marker of
// the one before is left.
void removeCascade(HString& text, std::initializer_list<const char*> markers) {
  // A marker that is still there without X'FF' right behind it ends the cascade: with a bare :FA3:
  // left, :FA2: and lower stay in the text.
  for (const char* marker : markers) {
    text.change(std::string(marker) + endOfItem, "");
    if (text.includes(marker)) return;
  }
}

} // namespace

HString envelopeIdOf(const HString& item) {
  HString::Position marker = item.indexOf(tagMarker);
  if (!marker) return HString();
  // Positions count from 1 and 0 means not found. For :ZANTO:ABC and X'FF' the marker is at 1,
  // start is 8, end is 11, and the 3 characters from 8 are ABC.
  HString::Position start = marker + 7;
  HString::Position end = item.indexOf(endOfItem, start);
  if (!end) return HString();
  return item.subString(start, end - start);
}

HString parseAndFixEnvelope(HString text) {
  removeCascade(text, {":FA3:", ":FA2:", ":FA1:", ":FA0:"});
  removeCascade(text, {":TA3:", ":TA2:", ":TA1:", ":TA0:"});
  removeCascade(text, {":TC2:", ":TC1:"});
  return text;
}

int KytAPIMessageProcessing::mapFromKytAPIMessage(const KytAPIMessage& message, HString& error,
                                                  HFrameWindow* window) {
  return kytmpap::guarded(kytmpap::mapFromMessageFailed, {}, [&] {
    owningWindow_ = window;
    error = HString();
    mappingErrorPart_ = HString();
    mappingErrorNumber_ = 0;
    // The object keeps its own copy, from which mapToKytAPIMessage later takes the text of an
    // unchanged body or related data.
    hostMessage_ = message;
    HString failed;

    delete relatedData_;
    // Cleared before newPart, which may throw, so the destructor cannot delete the old part a
    // second time.
    relatedData_ = nullptr;
    if (!hostMessage_.relatedData().isEmpty()) {
      relatedData_ = newPart(relatedDataPart);
      if (!mapPartFromNet(*relatedData_, hostMessage_.relatedData(), "", error,
                          mappingErrorNumber_))
        failed = relatedDataPart;
    }

    if (failed.isEmpty()) {
      replaceEnvelopeSet();
      const KytAPIItemList items = hostMessage_.envelopes();
      for (const auto& item : items) {
        HString id = envelopeIdOf(HString(item));
        HString name = envelopePart + id;
        // The smart pointer frees the part when the mapping fails or something throws; release()
        // below passes it to the envelope, whose destructor deletes it.
        auto part = std::unique_ptr<KytMAPI>(newPart(name));
        HString text = parseAndFixEnvelope(hostMessage_.envelope(id));
        if (!mapPartFromNet(*part, text, "", error, mappingErrorNumber_)) {
          // The first envelope that fails ends the loop; those before it stay in the set.
          failed = name;
          break;
        }
        auto envelope = std::make_unique<KytAPIMPEnvelope>();
        envelope->setEnvelopeId(id).setInternalEnvelope(part.release());
        envelopeSet_->add(std::move(envelope));
      }
    }

    if (!failed.isEmpty()) {
      mappingErrorPart_ = failed;
      error = compositeMappingError(error, failed);
      kytmpap::raise(kytmpap::mapFromMessageFailed);
    }

    delete body_;
    body_ = nullptr;
    body_ = newPart(bodyPart);
    if (!mapPartFromNet(*body_, hostMessage_.body(), "", error, mappingErrorNumber_)) {
      // A failing body is returned as 0 with the part's own error text, whereas related data and
      // envelopes raise with the part's name added.
      mappingErrorPart_ = bodyPart;
      return 0;
    }
    // Remembered so that mapToKytAPIMessage can tell whether the body's default network has
    // changed since.
    network_ = defaultNetworkOfBody();
    return 1;
  });
}

int KytAPIMessageProcessing::mapToKytAPIMessage(KytAPIMessage& message, HString& error,
                                                HFrameWindow* window) {
  return kytmpap::guarded(kytmpap::mapToMessageFailed, {}, [&] {
    owningWindow_ = window;
    error = HString();
    // The result is built in a copy and the caller's message is assigned at the very end, so a
    // failure leaves it as it was; hostMessage_, however, keeps the texts already mapped.
    KytAPIMessage result(message);
    result.setBody("");
    result.setRelatedData("");
    result.setEnvelopes(hostMessage_.envelopes());

    if (body_) {
      HString network = defaultNetworkOfBody();
      // The body text is built again when its data changed or its default network is another one
      // than at the last mapping; otherwise the stored text goes out as it is.
      if (body_->hasChanged() || network != network_) {
        HString text;
        if (!body_->mapToNet(text, network, error)) return 0;
        network_ = network;
        hostMessage_.setBody(text);
      }
    }
    result.setBody(hostMessage_.body());

    HString failed;
    if (relatedData_) {
      if (relatedData_->hasChanged()) {
        HString text;
        if (relatedData_->mapToNet(text, "", error))
          hostMessage_.setRelatedData(text);
        else
          failed = relatedDataPart;
      }
      result.setRelatedData(hostMessage_.relatedData());
    }

    if (failed.isEmpty() && envelopeSet_) {
      HString envelopeError;
      for (const auto& [id, envelope] : *envelopeSet_) {
        auto* part = static_cast<KytMAPI*>(envelope->internalEnvelope());
        HString text;
        HString partError;
        if (part && part->mapToNet(text, "", partError)) {
          hostMessage_.setEnvelope(&text);
        } else {
          // The loop carries on after a failure, so with several the last failing envelope gives
          // the name and the text. An envelope without a part counts as failed.
          failed = envelopePart + id;
          envelopeError = partError;
        }
        HString copy = hostMessage_.envelope(id);
        if (!copy.isEmpty()) result.setEnvelope(&copy);
      }
      if (!failed.isEmpty()) error = envelopeError;
    }

    if (!failed.isEmpty()) {
      error = compositeMappingError(error, failed);
      kytmpap::raise(kytmpap::mapToMessageFailed);
    }
    message = result;
    return 1;
  });
}

HString KytAPIMessageProcessing::messageTitle() const {
  return kytmpap::guarded(kytmpap::titleFailed, {},
                          [&] { return body_ ? body_->messageTitle() : HString(); });
}

HString KytAPIMessageProcessing::messageReference() const {
  return kytmpap::guarded(kytmpap::referenceFailed, {}, [&] {
    KytMAPI* part = messagePartData(relatedDataPart);
    // Having no such part is not an error: the reference is then empty.
    if (!part) return HString();
    auto readItem = [&](const HString& name, int number, const HString& subfield) {
      KytAPIFieldReference reference;
      reference.setName(name);
      reference.setPosition(number);
      reference.setDataArea(number);
      reference.setSubfield(subfield);
      reference.setOption(0);
      KytAPIMessageManipulationReport report;
      int status = 0;
      HString value;
      if (!part->read(status, reference, report, value))
        kytmpap::raise(kytmpap::relatedDataRead, {HString(status)});
      return value;
    };
    // Two reads: the type first, then the field chosen by that type. MRELDATE leads to MRDMREFE,
    // the three types listed before it to MRDMREF, and any other type to the message field itself,
    // now at position 1.
    HString type = readItem("message", 0, "0");
    HString field = type == "MRELDATO" || type == "MRELDATX" || type == "MRELDATN" ? "MRDMREF"
                    : type == "MRELDATE"                                           ? "MRDMREFE"
                                                                                   : "message";
    return readItem(field, 1, "1");
  });
}

int KytAPIMessageProcessing::mappingErrorInformation(HString& part, unsigned long& number) const {
  return kytmpap::guarded(kytmpap::mappingInformationFailed, {}, [&] {
    part = mappingErrorPart_;
    // mapPartFromNet stores a position after a success too, so the number is given as 0 unless a
    // part failed.
    number = mappingErrorPart_.isEmpty() ? 0 : mappingErrorNumber_;
    return mappingErrorPart_.isEmpty() ? 0 : 1;
  });
}

HString KytAPIMessageProcessing::defaultNetworkOfBody() const {
  if (!body_) return HString();
  const CMessage* definition =
      body_->messageData()->messageRule(KytAPIFieldReference::MessageLevelList());
  return definition ? definition->defaultNetwork() : HString();
}

HString KytAPIMessageProcessing::compositeMappingError(const HString& mappingError,
                                                       const HString& part) const {
  return mappingError + "\r\n      " + kytmpap::text(kytmpap::failedPart, {part});
}

int mapPartFromNet(KytMAPI& part, const HString& text, const HString& network, HString& error,
                   unsigned long& reached) {
  int position = 0;
  int result = part.mapFromNet(text, network, error, position);
  // A negative position becomes 0, since the cast would turn -1 into a huge number.
  reached = position < 0 ? 0 : static_cast<unsigned long>(position);
  return result;
}
