// Signal entries. The signal handler only writes the signal number into a pipe (async-signal-safe);
// a thread of this library reads it and calls the installed handler, which may then use stdio and
// locks. Unloading the library restores the earlier actions and stops the thread.
#include <qor/qornoos.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

class SignalThread {
public:
  ~SignalThread();
  int set(int signal, QorSignalHandler handler);

private:
  bool start();
  static void onSignal(int signal);
  static void* run(void* self);

  std::mutex mutex_;
  bool started_ = false;
  pthread_t thread_{};
  struct sigaction previous_[NSIG] {};
  bool installed_[NSIG] = {};
  std::atomic<QorSignalHandler> handlers_[NSIG]{};

  static std::atomic<int> writeEnd_;
  int readEnd_ = -1;
};

std::atomic<int> SignalThread::writeEnd_{-1};

SignalThread& signals() {
  static SignalThread instance;
  return instance;
}

void SignalThread::onSignal(int signal) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(signal);
  int fd = writeEnd_.load();
  if (fd >= 0) (void)!::write(fd, &byte, 1);
  errno = saved;
}

void* SignalThread::run(void* self) {
  auto* t = static_cast<SignalThread*>(self);
  for (;;) {
    unsigned char byte = 0;
    ssize_t n = ::read(t->readEnd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == 0) return nullptr;
    if (byte < NSIG)
      if (QorSignalHandler handler = t->handlers_[byte].load()) handler(byte);
  }
}

bool SignalThread::start() {
  if (started_) return true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  readEnd_ = fds[0];
  writeEnd_ = fds[1];
  // The thread must not take the signals itself: they reach it only through the pipe.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  int rc = pthread_create(&thread_, nullptr, &SignalThread::run, this);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (rc != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    readEnd_ = writeEnd_ = -1;
    return false;
  }
  started_ = true;
  return true;
}

int SignalThread::set(int signal, QorSignalHandler handler) {
  if (signal == SIGKILL || signal == SIGSTOP)
    return 0; // cannot be caught: accepted, nothing installed
  if (signal <= 0 || signal >= NSIG) return 1;
  std::lock_guard lock(mutex_);
  if (!handler) {
    handlers_[signal] = nullptr;
    if (installed_[signal]) sigaction(signal, &previous_[signal], nullptr);
    installed_[signal] = false;
    return 0;
  }
  if (!start()) return 1;
  handlers_[signal] = handler;
  if (installed_[signal]) return 0;
  struct sigaction action {};
  action.sa_handler = &SignalThread::onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(signal, &action, &previous_[signal]) != 0) return 1;
  installed_[signal] = true;
  return 0;
}

SignalThread::~SignalThread() {
  std::lock_guard lock(mutex_);
  for (int s = 1; s < NSIG; ++s)
    if (installed_[s]) sigaction(s, &previous_[s], nullptr);
  if (!started_) return;
  unsigned char stop = 0;
  int fd = writeEnd_.exchange(-1);
  (void)!::write(fd, &stop, 1);
  if (pthread_equal(pthread_self(), thread_))
    pthread_detach(thread_); // a handler that ends the process runs this on the thread itself
  else
    pthread_join(thread_, nullptr);
  ::close(fd);
  ::close(readEnd_);
}

} // namespace

KYT_EXTERN_C void* getSignalEntryPoint(void) { return &signals(); }

KYT_EXTERN_C int setSignal(void* token, int signal, QorSignalHandler handler) {
  if (token != &signals()) return 1;
  return signals().set(signal, handler);
}
