// Threads on pthreads: the stack size is set through the thread attributes.
#include <halden/HException.h>
#include <halden/HThread.h>

#include <atomic>
#include <climits>
#include <system_error>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define HALDEN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALDEN_SANITIZED 1
#endif
#endif

struct HThread::State {
  std::function<void()> function;
  pthread_t handle{};
  bool started = false;
  bool joined = false;
  std::atomic<bool> running{false};
  unsigned long id = 0;
};

namespace {

std::atomic<unsigned long> nextThreadId{1};
thread_local unsigned long currentThreadId = 0;

unsigned long roundedStack(unsigned long bytes) {
#ifdef HALDEN_SANITIZED
  bytes *= 4;
#endif
  unsigned long minimum = static_cast<unsigned long>(PTHREAD_STACK_MIN);
  if (bytes < minimum) bytes = minimum;
  long page = sysconf(_SC_PAGESIZE);
  unsigned long pageSize = page > 0 ? static_cast<unsigned long>(page) : 4096;
  return (bytes + pageSize - 1) / pageSize * pageSize;
}

void* run(void* argument) {
  // The thread holds its state until it ends, whatever happens to the HThread object.
  auto* held = static_cast<std::shared_ptr<HThread::State>*>(argument);
  std::shared_ptr<HThread::State> state = std::move(*held);
  delete held;
  currentThreadId = state->id;
  try {
    state->function();
  } catch (...) {
    // Workers report their own failures; what escapes must not take the process down.
  }
  state->function = nullptr;
  state->running = false;
  return nullptr;
}

} // namespace

unsigned long HCurrentThread::id() {
  if (currentThreadId == 0) currentThreadId = nextThreadId++;
  return currentThreadId;
}

HThread::HThread() = default;

HThread::~HThread() {
  if (!state_ || !state_->started || state_->joined) return;
  if (pthread_equal(state_->handle, pthread_self())) {
    pthread_detach(state_->handle);
    return;
  }
  waitFor();
}

HThread& HThread::setStackSize(unsigned long bytes) {
  stackSize_ = bytes;
  return *this;
}

HThread& HThread::start(std::function<void()> function, bool /*autoInitGUI*/) {
  if (state_ && state_->started && !state_->joined)
    HALDEN_THROW(HPreconditionViolation("the thread was started and not waited for"));
  auto state = std::make_shared<State>();
  state->function = std::move(function);
  state->id = nextThreadId++;
  state->running = true;

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  if (stackSize_ != 0) pthread_attr_setstacksize(&attributes, roundedStack(stackSize_));
  auto* handOver = new std::shared_ptr<State>(state);
  int error = pthread_create(&state->handle, &attributes, run, handOver);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    delete handOver;
    HString text = "cannot start a thread: " + HString(std::generic_category().message(error));
    HALDEN_THROW(HException(text.c_str()));
  }
  state->started = true;
  state_ = std::move(state);
  return *this;
}

bool HThread::isStarted() const { return state_ && state_->started; }
bool HThread::isRunning() const { return state_ && state_->running; }
unsigned long HThread::id() const { return state_ ? state_->id : 0; }

HThread& HThread::waitFor() {
  if (!state_ || !state_->started || state_->joined) return *this;
  pthread_join(state_->handle, nullptr);
  state_->joined = true;
  return *this;
}
