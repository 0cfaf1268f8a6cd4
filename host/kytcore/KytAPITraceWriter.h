// The record writer: where a trace or exception record goes, its header, the finishing of its
// text and the log lock around it. Internal to the trace facility.
#pragma once

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <halden/HString.h>

namespace kytcore {

// The header of a file record: line feed, "-", kind, "-> ", date, time, process, thread, line feed.
HString recordHeader(char kind);

// Pairs of line feeds become one, carriage returns and NUL characters go.
HString finishText(const HString& text);

// One trace record from opening to closing. Opening reads the sink once, opens the log file
// when there is no sink (a file that cannot be opened drops the record), takes the log lock and
// takes the header; close hands out the finished text and releases everything.
class TraceRecord {
public:
  explicit TraceRecord(char kind);
  ~TraceRecord();
  TraceRecord(const TraceRecord&) = delete;
  TraceRecord& operator=(const TraceRecord&) = delete;

  bool isOpen() const { return open_; }
  const HString& textDirectory() const { return settings_.nlsDir; }
  void close(const HString& text);

private:
  void release();

  bool open_ = false;
  KytAPITrace::TraceSink sink_ = nullptr;
  int fd_ = -1;
  bool locked_ = false;
  KytAPILog::ActiveSet settings_;
  HString header_;
};

// One piece of a logged exception as the record holds it: headed when the piece says "thrown".
HString exceptionPieceText(const HString& piece);

// One piece of a logged exception: a record of kind "X", headed when the piece says "thrown".
void writeExceptionPiece(const char* piece);

} // namespace kytcore
