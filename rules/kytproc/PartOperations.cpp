// The operations on one part: create a message or an envelope, delete an envelope, map one part
// from and to network text, check it, and reach its data by field reference.
#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include "EnvelopeSet.h"
#include "MessageProcessingErrors.h"
#include "PartMapping.h"

#include <kytdata/KytMAPI.h>
#include <kytdata/MessageEnvelope.h>
#include <kytdata/MessageProcessing.h>

namespace {

// The cast is unchecked, so the working storage must hold a CMessageProcessing. Null covers
// missing rules, a missing envelope list and whatever definitionOf returns as null for the id.
const CMessageEnvelope* envelopeDefinition(void* workingStorage, const HString& envelopeId) {
  const CRules* rules = static_cast<CMessageProcessing*>(workingStorage)->rules();
  const CMessageEnvelopeList* envelopes = rules ? rules->messageEnvelopeList() : nullptr;
  if (!envelopes) return nullptr;
  return envelopes->definitionOf(envelopeId);
}

} // namespace

// Discards the old message before building the new one, so a failure does not bring the old one
// back. Exceptions become createMessageFailed, while a 0 from the body's own createMessage is
// returned as it is.
int KytAPIMessageProcessing::createMessage(const HString& category, const HString& messageType,
                                           const HString& version, const HString& release,
                                           HString& error, const HString& relatedData,
                                           HFrameWindow* window) {
  return kytmpap::guarded(kytmpap::createMessageFailed, {}, [&] {
    owningWindow_ = window;
    network_ = HString();
    hostMessage_.setBody("");
    hostMessage_.setRelatedData("");
    delete envelopeSet_;
    // Each pointer is cleared right after its delete, because newPart may throw and would
    // otherwise leave a pointer to a freed object in this one.
    envelopeSet_ = nullptr;
    delete body_;
    body_ = nullptr;
    body_ = newPart(bodyPart);
    delete relatedData_;
    relatedData_ = nullptr;
    // Without related data the pointer stays null, which the other operations take as "not held".
    if (!relatedData.isEmpty()) relatedData_ = newPart(relatedDataPart);
    replaceEnvelopeSet();
    if (!relatedData.isEmpty()) {
      mappingErrorNumber_ = 0;
      mappingErrorPart_ = HString();
      hostMessage_.setRelatedData(relatedData);
      // Despite its name, mappingErrorNumber_ receives the character position the mapping reached.
      if (!mapPartFromNet(*relatedData_, relatedData, "", error, mappingErrorNumber_)) {
        mappingErrorPart_ = relatedDataPart;
        // The guard catches this and raises the same number again; the details for the caller are
        // in error and the two mapping error members.
        kytmpap::raise(kytmpap::createMessageFailed);
      }
    }
    return body_->createMessage(category, messageType, version, release, error);
  });
}

int KytAPIMessageProcessing::createEnvelope(const HString& envelopeId, HString& error,
                                            HFrameWindow* window) {
  // Declared outside the guard so that the catch at the end knows whether there is an entry to
  // take back.
  bool added = false;
  try {
    return kytmpap::guarded(kytmpap::createEnvelopeFailed, {envelopeId}, [&] {
      owningWindow_ = window;
      // Envelope and part are owned locally until every check has passed, so a refused id leaves
      // the set untouched.
      auto envelope = std::make_unique<KytAPIMPEnvelope>();
      envelope->setEnvelopeId(envelopeId);
      auto part = std::unique_ptr<KytMAPI>(newPart(envelopePart + envelopeId));
      const CMessageEnvelope* definition = envelopeDefinition(workingStorage_, envelopeId);
      if (!definition) {
        // The guard replaces whatever is thrown with the general createEnvelopeFailed, so the
        // reason reaches the caller only through error.
        error = kytmpap::text(kytmpap::envelopeNotDefined, {envelopeId});
        kytmpap::raise(kytmpap::createEnvelopeFailed, {envelopeId});
      }
      if (envelopeSet_->find(envelopeId)) {
        error = kytmpap::text(kytmpap::envelopeHeld, {envelopeId});
        kytmpap::raise(kytmpap::createEnvelopeFailed, {envelopeId});
      }
      KytMAPI* facade = part.release();
      envelope->setInternalEnvelope(facade);
      envelopeSet_->add(std::move(envelope));
      added = true;
      // Category and message type come from the rules' definition of the envelope; version and
      // release are left blank.
      int created =
          facade->createMessage(definition->category(), definition->messageType(), "", "", error);
      if (created) {
        HString text;
        // Mapped at once, so that hostMessage_ has a text for the new envelope just as the set has
        // its part.
        created = facade->mapToNet(text, "", error);
        if (created) hostMessage_.setEnvelope(&text);
      }
      if (!created) {
        // A creation or mapping that reports 0 is undone here and returned as 0. Clearing added
        // tells the catch below that nothing is left to undo.
        envelopeSet_->remove(envelopeId);
        added = false;
        return 0;
      }
      return 1;
    });
  } catch (...) {
    // Reached when something threw after the entry was added, for instance in mapToNet; the
    // half-made envelope is removed before the error goes on.
    if (added && envelopeSet_) envelopeSet_->remove(envelopeId);
    throw;
  }
}

int KytAPIMessageProcessing::deleteEnvelope(const HString& envelopeId, HString&,
                                            HFrameWindow* window) {
  return kytmpap::guarded(kytmpap::deleteEnvelopeFailed, {envelopeId}, [&] {
    owningWindow_ = window;
    // Passed on, so the caller gets envelopeNotHeld with error id 1 instead of
    // deleteEnvelopeFailed with id 2.
    if (!envelopeSet_ || !envelopeSet_->find(envelopeId))
      kytmpap::raisePassedOn(kytmpap::envelopeNotHeld, {envelopeId}, kytmpap::callerError);
    // The envelope is held twice, as a part in the set and as text in hostMessage_, and both have
    // to go together.
    envelopeSet_->remove(envelopeId);
    hostMessage_.removeEnvelope(envelopeId);
    return 1;
  });
}

// No envelope set counts as not containing the envelope: the result is 0, not an error.
int KytAPIMessageProcessing::containsEnvelope(const HString& envelopeId, HString&) const {
  return kytmpap::guarded(kytmpap::containsEnvelopeFailed, {envelopeId},
                          [&] { return envelopeSet_ && envelopeSet_->find(envelopeId) ? 1 : 0; });
}

const KytAPIItemList& KytAPIMessageProcessing::envelopes() const {
  // The lambda's return type has to be spelled out. Deduced, it would be a list by value, guarded
  // would return that copy, and this method would hand out a reference to a temporary.
  return kytmpap::guarded(kytmpap::envelopesFailed, {},
                          [&]() -> const KytAPIItemList& { return hostMessage_.envelopes(); });
}

// Replaces the part with a new one mapped from the text. Failures are reported in two ways: a body
// that cannot be mapped returns 0, other parts throw mapPartFromNetFailed. In both cases error,
// mappingErrorPart_ and the position reached are set.
int KytAPIMessageProcessing::mapMessagePartFromNet(const HString& part, const HString& network,
                                                   const HString& text, HString& error,
                                                   HFrameWindow* window) {
  return kytmpap::guarded(kytmpap::mapPartFromNetFailed, {part}, [&] {
    owningWindow_ = window;
    mappingErrorNumber_ = 0;
    mappingErrorPart_ = HString();
    if (part == bodyPart) {
      delete body_;
      body_ = nullptr;
      body_ = newPart(bodyPart);
      if (!mapPartFromNet(*body_, text, network, error, mappingErrorNumber_)) {
        // Network and stored text are emptied together, so neither describes the earlier body; the
        // new part stays held.
        network_ = HString();
        hostMessage_.setBody("");
        mappingErrorPart_ = part;
        return 0;
      }
      network_ = network;
      hostMessage_.setBody(text);
      // The default is asked for only now because it is taken from the body just mapped.
      if (network_.isEmpty()) network_ = defaultNetworkOfBody();
      return 1;
    }
    bool mapped = true;
    if (part == relatedDataPart) {
      delete relatedData_;
      relatedData_ = nullptr;
      relatedData_ = newPart(relatedDataPart);
      hostMessage_.setRelatedData(text);
      mapped = mapPartFromNet(*relatedData_, text, network, error, mappingErrorNumber_);
      if (!mapped) {
        // Related data that failed to map is dropped, so later calls see it as not held.
        delete relatedData_;
        relatedData_ = nullptr;
      }
    } else if (part.startsWith(envelopePart)) {
      // The 9 depends on the length of envelopePart; changing that prefix means changing this and
      // the same number in mapMessagePartToNet.
      HString id = part.subString(9);
      KytAPIMPEnvelope* envelope = envelopeSet_->find(id);
      if (!envelope) {
        auto added = std::make_unique<KytAPIMPEnvelope>();
        added->setEnvelopeId(id);
        // The raw pointer stays usable after the move, which hands over ownership and leaves the
        // object where it is.
        envelope = added.get();
        envelopeSet_->add(std::move(added));
      }
      delete static_cast<KytMAPI*>(envelope->internalEnvelope());
      // Cleared before newPart, so that an exception there does not leave the envelope pointing at
      // the deleted part.
      envelope->setInternalEnvelope(nullptr);
      auto* facade = newPart(part);
      envelope->setInternalEnvelope(facade);
      // setEnvelope takes a pointer to a string that is not const, hence the copy. It gets the
      // text as received, while the part is mapped from the result of parseAndFixEnvelope.
      HString copy = text;
      hostMessage_.setEnvelope(&copy);
      mapped =
          mapPartFromNet(*facade, parseAndFixEnvelope(text), network, error, mappingErrorNumber_);
      // An envelope never stays without its part.
      if (!mapped) envelopeSet_->remove(id);
    } else {
      error = kytmpap::text(kytmpap::partNotHeld, {part});
      kytmpap::raise(kytmpap::mapPartFromNetFailed, {part});
    }
    if (!mapped) {
      mappingErrorPart_ = part;
      error = compositeMappingError(error, part);
      kytmpap::raise(kytmpap::mapPartFromNetFailed, {part});
    }
    return 1;
  });
}

// Maps a part only where needed, stores the result in hostMessage_ and answers from there. A
// failed mapping returns 0; a part not held throws partNotHeld with error id 1.
int KytAPIMessageProcessing::mapMessagePartToNet(const HString& part, const HString& network,
                                                 HString& text, HString& error,
                                                 HFrameWindow* window) {
  return kytmpap::guarded(kytmpap::mapPartToNetFailed, {part}, [&] {
    owningWindow_ = window;
    // Always throws, so the code after each call can use the pointer that was tested.
    auto notHeld = [&] {
      error = kytmpap::text(kytmpap::partNotHeld, {part});
      kytmpap::raisePassedOn(kytmpap::partNotHeld, {part}, kytmpap::callerError);
    };
    bool mapped = true;
    if (part == bodyPart) {
      if (!body_) notHeld();
      HString used = network.isEmpty() ? defaultNetworkOfBody() : network;
      // An unchanged body asked for in the network it was last mapped for is answered from the
      // stored text. If network_ is "A", a request for "B" maps again even without a change.
      if (body_->hasChanged() || used != network_) {
        HString mappedText;
        // On failure the stored text and network_ keep their old values, which still belong
        // together.
        if (!body_->mapToNet(mappedText, used, error)) return 0;
        hostMessage_.setBody(mappedText);
        network_ = used;
      }
      text = hostMessage_.body();
      return 1;
    }
    if (part == relatedDataPart) {
      if (!relatedData_) notHeld();
      // The network argument plays no part for related data, so only a change to the part calls
      // for a new mapping.
      if (relatedData_->hasChanged()) {
        HString mappedText;
        mapped = relatedData_->mapToNet(mappedText, "", error);
        if (mapped) hostMessage_.setRelatedData(mappedText);
      }
      text = hostMessage_.relatedData();
    } else {
      KytMAPI* facade = envelopePartOf(part);
      if (!facade) notHeld();
      HString mappedText;
      // Envelopes are mapped on each call, with no test for changes.
      mapped = facade->mapToNet(mappedText, "", error);
      if (mapped) hostMessage_.setEnvelope(&mappedText);
      text = hostMessage_.envelope(part.subString(9));
    }
    if (!mapped) {
      error = compositeMappingError(error, part);
      return 0;
    }
    return 1;
  });
}

int KytAPIMessageProcessing::checkMessagePart(const HString& part, KytAPIMPMessageErrorList& errors,
                                              HFrameWindow* window) {
  return kytmpap::guarded(kytmpap::checkPartFailed, {part}, [&] {
    owningWindow_ = window;
    KytMAPI* facade = part == bodyPart          ? body_
                      : part == relatedDataPart ? relatedData_
                                                : envelopePartOf(part);
    if (!facade) kytmpap::raisePassedOn(kytmpap::partNotHeld, {part}, kytmpap::callerError);
    try {
      return facade->checkMessage(errors);
    } catch (KytAPIMessageProcessingError& failure) {
      // Wrapped so that the guard lets the part's own error through; any other exception becomes
      // checkPartFailed.
      throw kytmpap::PassedOn{failure};
    }
  });
}

// Body and related data may come back as null, whereas an envelope that is not held throws. The
// object keeps ownership, and the pointer goes stale once createMessage or mapMessagePartFromNet
// replaces the part.
KytMAPI* KytAPIMessageProcessing::messagePartData(const HString& part) const {
  return kytmpap::guarded(kytmpap::partDataFailed, {part}, [&] {
    if (part == bodyPart) return body_;
    if (part == relatedDataPart) return relatedData_;
    KytMAPI* facade = envelopePartOf(part);
    if (!facade) kytmpap::raise(kytmpap::partDataFailed, {part});
    return facade;
  });
}

namespace {

// The body answers as it is; related data and envelopes refuse a result of 0 with the status.
template <class Call>
int accessPart(KytMAPI* body, KytMAPI* relatedData, KytMAPI* envelope, const HString& part,
               int& status, int own, int relatedDataError, int envelopeError, Call call) {
  return kytmpap::guardedWith(own, part, [&] {
    // A missing body and a failed call look the same here, both 0; only the call can set the
    // status.
    if (part == KytAPIMessageProcessing::bodyPart) return body ? call(*body) : 0;
    KytMAPI* facade = relatedData;
    int inner = relatedDataError;
    if (part != KytAPIMessageProcessing::relatedDataPart) {
      // Raised inside the guard, so the caller sees the operation's own number and not
      // partNotHeld.
      if (!envelope) kytmpap::raise(kytmpap::partNotHeld, {part}, kytmpap::callerError);
      facade = envelope;
      inner = envelopeError;
    } else if (!relatedData) {
      return 0;
    }
    int result = call(*facade);
    // The guard replaces this error as well; the caller still has the status through the reference
    // parameter.
    if (!result) kytmpap::raise(inner, {HString(status)});
    return result;
  });
}

} // namespace

// envelopePartOf runs before the guard starts and for every part name, though accessPart uses its
// result only for names other than the body and the related data.
int KytAPIMessageProcessing::eraseMessageData(int& status, const HString& part,
                                              KytAPIFieldReference& reference,
                                              KytAPIMessageManipulationReport& report) {
  return accessPart(body_, relatedData_, envelopePartOf(part), part, status, kytmpap::eraseFailed,
                    kytmpap::relatedDataErase, kytmpap::envelopeErase,
                    [&](KytMAPI& p) { return p.erase(status, reference, report); });
}

int KytAPIMessageProcessing::queryMessageData(int& status, const HString& part,
                                              KytAPIFieldReference& reference,
                                              KytAPIMessageManipulationReport& report) const {
  return accessPart(body_, relatedData_, envelopePartOf(part), part, status, kytmpap::queryFailed,
                    kytmpap::relatedDataQuery, kytmpap::envelopeQuery,
                    [&](KytMAPI& p) { return p.query(status, reference, report); });
}

// A result of 0 means the body could not be read or a part is not held; a failed read of related
// data or an envelope throws readFailed.
int KytAPIMessageProcessing::readMessageData(int& status, const HString& part,
                                             KytAPIFieldReference& reference,
                                             KytAPIMessageManipulationReport& report,
                                             HString& value) const {
  return accessPart(body_, relatedData_, envelopePartOf(part), part, status, kytmpap::readFailed,
                    kytmpap::relatedDataRead, kytmpap::envelopeRead,
                    [&](KytMAPI& p) { return p.read(status, reference, report, value); });
}

// Changes the part and not the text in hostMessage_, which mapMessagePartToNet brings up to date.
int KytAPIMessageProcessing::writeMessageData(int& status, const HString& part,
                                              KytAPIFieldReference& reference,
                                              KytAPIMessageManipulationReport& report,
                                              const HString& value) {
  return accessPart(body_, relatedData_, envelopePartOf(part), part, status, kytmpap::writeFailed,
                    kytmpap::relatedDataWrite, kytmpap::envelopeWrite,
                    [&](KytMAPI& p) { return p.write(status, reference, report, value); });
}
