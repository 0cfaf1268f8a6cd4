// What another process does to a local server's store that makes every other writer wait: it
// holds the writers' queue (a batch program stopped in the middle of a write) or the store's
// write lock (another program that opened the store). For the set-up of a WaitingChild, which
// keeps the hold until it is released or killed.
#pragma once

#include <sqlite3.h>

#include <fcntl.h>
#include <string>
#include <sys/file.h>

namespace testkit {

inline bool holdWritersQueue(const std::string& store) {
  const int fd = ::open((store + "-writer").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
}

inline bool holdWriteLock(const std::string& store) {
  sqlite3* db = nullptr;
  return sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
         sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace testkit
