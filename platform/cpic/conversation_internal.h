// The conversation table and record framing shared by the allocating and the accepting side.
// Frame on the socket: one kind byte, a 4-byte length in network order, the payload.
#pragma once

#include <cpic/Listener.h>
#include <cpic/cpic.h>
#include <cpic/sideinfo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cpic::detail {

enum Kind : uint8_t {
  kAttach = 'A',       // allocate: security type, partner program, user ID, password
  kAttachReply = 'R',  // the partner's answer: a 4-byte return code
  kRecord = 'D',       // a record, the sender keeps the turn
  kRecordTurn = 'T',   // a record, the turn passes to the receiver
  kRecordEnd = 'E',    // a record, the sender ends the conversation
  kAbend = 'X',        // the sender abended the conversation
  kProgramError = 'P', // the sender reports a program error
  kPurged = 'K'        // answer to a program error: nothing older follows
};

enum class State { Initialized, PendingAttach, Send, Receive, DeallocatePending };

struct Conversation {
  std::mutex m;
  State state = State::Initialized;
  int fd = -1;
  int waitSeconds = 0;
  SideInfoEntry destination;
  std::string tpName;
  CM_INT32 securityType = CM_SECURITY_NONE;
  std::string userId;
  char password[CPIC_MAX_SECURITY_VALUE] = {};
  std::size_t passwordLength = 0;
  CM_INT32 sendType = CM_BUFFER_DATA;
  CM_INT32 deallocateType = CM_DEALLOCATE_SYNC_LEVEL;
  // The part of a record that a receive did not take.
  std::vector<uint8_t> rest;
  std::size_t restPos = 0;
  uint8_t restKind = 0;
  bool hasRest = false;
  // After a program error of our own: frames are dropped until the partner's kPurged.
  bool purging = false;
  // How records leave (partner programs only), and how many bytes left since it was set.
  Pacing pacing;
  std::size_t pacedBytes = 0;

  ~Conversation();
  void wipePassword();
};

using ConversationPtr = std::shared_ptr<Conversation>;

ConversationPtr newConversation(unsigned char* id);
ConversationPtr findConversation(const unsigned char* id);
// Closes the socket and forgets the ID; the caller's pointer stays valid.
void endConversation(const unsigned char* id, Conversation& c);

// Results of the socket helpers: 0, or kEof (errno set), or kTimedOut.
inline constexpr int kEof = -1;
inline constexpr int kTimedOut = -2;

int writeFrame(int fd, uint8_t kind, const void* data, std::size_t length);
// A record frame as the conversation's pacing says.
int writeRecord(Conversation& c, uint8_t kind, const void* data, std::size_t length);
// Reads one frame; a payload above CPIC_MAX_RECORD is a broken stream (kEof, EPROTO).
int readFrame(int fd, int waitSeconds, uint8_t* kind, std::vector<uint8_t>& payload);
// True when a frame can be read at once.
bool readable(int fd);
void setNoDelay(int fd);

} // namespace cpic::detail
