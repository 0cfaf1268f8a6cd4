// Trace records: constructing a KytAPITrace writes one record, when its group is active, to the
// installed trace sink or else appended to the API log file. The object holds nothing.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <atomic>
#include <cstdint>

class KYT_EXPORT KytAPITrace {
public:
  enum TraceGroup : std::uint16_t {
    Develope = 0,
    APIAction = 1,
    MPAction = 2,
    CLAction = 4,
    APIObject = 8,
    MPObject = 16,
    CLObject = 32,
    APIStream = 64,
    APIExec = 128,
    APIEvent = 256,
    APIZanto = 512,
  };

  using TraceSink = void (*)(char*);

  // A numbered record: text number id of the trace text library, "%1".."%15" replaced.
  KytAPITrace(const TraceGroup group, const HString& library, const unsigned long id,
              const HString& insert1, const HString& insert2, const HString& insert3,
              const HString& insert4, const HString& insert5, const HString& insert6,
              const HString& insert7, const HString& insert8, const HString& insert9,
              const HString& insert10, const HString& insert11, const HString& insert12,
              const HString& insert13, const HString& insert14, const HString& insert15,
              const char kind);
  // A literal record: the text as given.
  KytAPITrace(const TraceGroup group, const HString& text, const char kind);
  virtual ~KytAPITrace();

  // Answered here while nothing is traced, as most of the time: the exits ask at every call.
  static bool isTrace(TraceGroup group) {
    if (activeBits_.load(std::memory_order_relaxed) == 0 && !anyOther_.load()) return false;
    return isActive(group);
  }
  static void addTrace(TraceGroup group);
  static void removeTrace(TraceGroup group);
  // Every group but Develope, which keeps its state.
  static void setAllTraces();
  static void resetAllTraces();
  // "(" the names of the active groups in ascending order ")"; "?" for a value of no group.
  static HString printTraces();

  // Writes a Develope record with statistics of the heap; calls must not overlap.
  static void traceHeap();

  // While a sink is installed, trace records go to it instead of the log file.
  static void setXVTTraceLogFunction(TraceSink sink);
  static TraceSink xvtTraceLogFunction();
  static void xvtTraceLog(char* text);

  // Trace text numbers of "kytatrce.dll"; an E number is its S number plus one.
  static constexpr std::uint32_t ConstructObject = 800;
  static constexpr std::uint32_t DestructObject = 801;
  static constexpr std::uint32_t Event2 = 804;
  static constexpr std::uint32_t Event = 805;
  static constexpr std::uint32_t Heap = 806;
  static constexpr std::uint32_t CommConnS = 810;
  static constexpr std::uint32_t CommConnE = 811;
  static constexpr std::uint32_t CommDisConnS = 812;
  static constexpr std::uint32_t CommDisConnE = 813;
  static constexpr std::uint32_t CommExecuteS = 814;
  static constexpr std::uint32_t CommExecuteE = 815;
  static constexpr std::uint32_t CommConnect = 816;
  static constexpr std::uint32_t CommDisconnect = 817;
  static constexpr std::uint32_t CommRequest = 818;
  static constexpr std::uint32_t ServAttS = 820;
  static constexpr std::uint32_t ServDetS = 821;
  static constexpr std::uint32_t ServChkZantoS = 822;
  static constexpr std::uint32_t ServChkZantoE = 823;
  static constexpr std::uint32_t ServChkTabS = 824;
  static constexpr std::uint32_t ServChkTabE = 825;
  static constexpr std::uint32_t UserSOnS = 830;
  static constexpr std::uint32_t UserSOnE = 831;
  static constexpr std::uint32_t UserSOffS = 832;
  static constexpr std::uint32_t UserSOffE = 833;
  static constexpr std::uint32_t UserRetS = 834;
  static constexpr std::uint32_t UserRetE = 835;
  static constexpr std::uint32_t MsgListInitS = 840;
  static constexpr std::uint32_t MsgListInitE = 841;
  static constexpr std::uint32_t MsgListRetrS = 842;
  static constexpr std::uint32_t MsgListRetrE = 843;
  static constexpr std::uint32_t MsgListReleS = 844;
  static constexpr std::uint32_t MsgListReleE = 845;
  static constexpr std::uint32_t TmpListRetrS = 850;
  static constexpr std::uint32_t TmpListRetrE = 851;
  static constexpr std::uint32_t MessageGetNewS = 854;
  static constexpr std::uint32_t MessageGetNewE = 855;
  static constexpr std::uint32_t MessageAddNewS = 856;
  static constexpr std::uint32_t MessageAddNewE = 857;
  static constexpr std::uint32_t MessagePurgUnlockS = 858;
  static constexpr std::uint32_t MessagePurgUnlockE = 859;
  static constexpr std::uint32_t MessageRetrS = 860;
  static constexpr std::uint32_t MessageRetrE = 861;
  static constexpr std::uint32_t MessageStorS = 862;
  static constexpr std::uint32_t MessageStorE = 863;
  static constexpr std::uint32_t MessageReplS = 864;
  static constexpr std::uint32_t MessageReplE = 865;
  static constexpr std::uint32_t MessageRequS = 866;
  static constexpr std::uint32_t MessageRequE = 867;
  static constexpr std::uint32_t MessageReleS = 868;
  static constexpr std::uint32_t MessageReleE = 869;
  static constexpr std::uint32_t MessageRoutS = 870;
  static constexpr std::uint32_t MessageRoutE = 871;
  static constexpr std::uint32_t MessagePurgS = 872;
  static constexpr std::uint32_t MessagePurgE = 873;
  static constexpr std::uint32_t MessagePrntS = 874;
  static constexpr std::uint32_t MessagePrntE = 875;
  static constexpr std::uint32_t MessageRprnS = 876;
  static constexpr std::uint32_t MessageRprnE = 877;
  static constexpr std::uint32_t MessageMoveS = 878;
  static constexpr std::uint32_t MessageMoveE = 879;
  static constexpr std::uint32_t TemplateRetrS = 880;
  static constexpr std::uint32_t TemplateRetrE = 881;
  static constexpr std::uint32_t TemplateStorS = 882;
  static constexpr std::uint32_t TemplateStorE = 883;
  static constexpr std::uint32_t TemplateReplS = 884;
  static constexpr std::uint32_t TemplateReplE = 885;
  static constexpr std::uint32_t TemplateReleS = 886;
  static constexpr std::uint32_t TemplateReleE = 887;
  static constexpr std::uint32_t TemplatePurgS = 888;
  static constexpr std::uint32_t TemplatePurgE = 889;
  static constexpr std::uint32_t UserExitExecS = 900;
  static constexpr std::uint32_t UserExitExecE = 901;
  static constexpr std::uint32_t MessageAuthenticateS = 910;
  static constexpr std::uint32_t MessageAuthenticateE = 911;
  static constexpr std::uint32_t MessageBlockS = 912;
  static constexpr std::uint32_t MessageBlockE = 913;

  // Heap statistics of the latest two walks.
  static std::int32_t iHeapCountUsed;
  static std::int32_t iHeapAmountUsed;
  static std::int32_t iHeapCountUsed1;
  static std::int32_t iHeapAmountUsed1;
  static std::int32_t iHeapError;
  static HString iHeapObjects;

private:
  static bool isActive(TraceGroup group);
  // The known groups' bits, and whether any other group is traced.
  static std::atomic<std::uint32_t> activeBits_;
  static std::atomic<bool> anyOther_;
};
