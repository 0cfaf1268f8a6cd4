// Threads on a small pool of parked pthreads: a started thread runs on a parked OS thread whose
// stack fits the size asked for, or on a new one; when its function has returned, the OS thread
// parks again for the next start, unless enough are parked already, and then it ends.
#include <halden/HException.h>
#include <halden/HThread.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define HALDEN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALDEN_SANITIZED 1
#endif
#endif

namespace {

// One hand-over between two threads on one word: clear, set, or clear with a sleeper. Setting
// calls the system only when a thread sleeps on it, and a wait for a set signal none at all;
// a condition variable would add a wake of its mutex after every sleep.
class Signal {
public:
  // What was written before it reaches the thread that sees the signal set.
  void set() {
    if (word_.exchange(kSet, std::memory_order_release) == kSleeping)
      futex(FUTEX_WAKE_PRIVATE, INT_MAX);
  }
  void wait() {
    std::uint32_t seen = word_.load(std::memory_order_acquire);
    while (seen != kSet) {
      if (seen == kClear &&
          !word_.compare_exchange_weak(seen, kSleeping, std::memory_order_acquire)) {
        continue;
      }
      futex(FUTEX_WAIT_PRIVATE, kSleeping); // returns at once unless still clear with a sleeper
      seen = word_.load(std::memory_order_acquire);
    }
  }
  // Only while no thread sets or waits.
  void clear() { word_.store(kClear, std::memory_order_relaxed); }

private:
  static constexpr std::uint32_t kClear = 0;
  static constexpr std::uint32_t kSet = 1;
  static constexpr std::uint32_t kSleeping = 2;
  static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                std::atomic<std::uint32_t>::is_always_lock_free);

  void futex(int operation, std::uint32_t value) {
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word_), operation, value, nullptr,
              nullptr, 0);
  }

  std::atomic<std::uint32_t> word_{kClear};
};

} // namespace

struct HThread::State {
  std::function<void()> function;
  Signal ended; // set once the function has returned and is gone
  bool started = false;
  bool joined = false;
  std::atomic<bool> running{false};
  unsigned long id = 0;
};

namespace {

// How many OS threads wait for work at most; a thread that ends its work beyond that ends.
constexpr std::size_t kParkedAtMost = 8;
std::atomic<unsigned long> nextThreadId{1};
thread_local unsigned long currentThreadId = 0;
// The work of this OS thread while it runs one, so that a thread can tell itself apart.
thread_local HThread::State* currentState = nullptr;

unsigned long pageSize() {
  long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<unsigned long>(page) : 4096;
}

unsigned long roundedStack(unsigned long bytes) {
#ifdef HALDEN_SANITIZED
  bytes *= 4;
#endif
  unsigned long minimum = static_cast<unsigned long>(PTHREAD_STACK_MIN);
  if (bytes < minimum) bytes = minimum;
  return (bytes + pageSize() - 1) / pageSize() * pageSize();
}

// The stack a thread gets when none is asked for.
unsigned long defaultStack() {
  static const unsigned long size = [] {
    pthread_attr_t attributes;
    std::size_t bytes = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
      pthread_attr_getstacksize(&attributes, &bytes);
      pthread_attr_destroy(&attributes);
    }
    return static_cast<unsigned long>(bytes);
  }();
  return size;
}

struct Worker {
  unsigned long stack = 0; // as created
  Signal wake;
  std::shared_ptr<HThread::State> work; // written before wake is set, taken after it was seen
};

// Never destroyed: parked threads wait on it until the process ends.
struct Pool {
  std::mutex mutex;
  std::vector<Worker*> parked;
};

Pool& pool();

// A forked child has none of the parent's parked threads; their records are left behind.
void resetInChild() {
  Pool& p = pool();
  new (&p.mutex) std::mutex;
  new (&p.parked) std::vector<Worker*>;
}

Pool& pool() {
  static Pool* p = [] {
    auto* created = new Pool;
    pthread_atfork(nullptr, nullptr, resetInChild);
    return created;
  }();
  return *p;
}

// The latest parked thread whose stack holds the size asked for without being far larger, or
// null.
Worker* takeParked(unsigned long stack) {
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.mutex);
  for (auto at = p.parked.rbegin(); at != p.parked.rend(); ++at) {
    Worker* w = *at;
    if (w->stack >= stack && w->stack <= 2 * stack) {
      p.parked.erase(std::next(at).base());
      return w;
    }
  }
  return nullptr;
}

bool park(Worker* w) {
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.mutex);
  if (p.parked.size() >= kParkedAtMost) return false;
  p.parked.push_back(w);
  return true;
}

// Runs one work and tells its waiter; true when the thread parked for the next one. It parks
// before it tells, so that a start right after the wait finds it.
bool runWork(Worker* w, std::shared_ptr<HThread::State> state) {
  currentThreadId = state->id;
  currentState = state.get();
  try {
    state->function();
  } catch (...) {
    // Workers report their own failures; what escapes must not take the process down.
  }
  // What the function holds goes before the waiter returns.
  state->function = nullptr;
  currentState = nullptr;
  bool parked = park(w);
  state->running = false;
  state->ended.set();
  return parked;
}

void* serve(void* argument) {
  auto* w = static_cast<Worker*>(argument);
  for (;;) {
    w->wake.wait();
    std::shared_ptr<HThread::State> state = std::move(w->work);
    // Before the thread parks: the next start sets it again only after finding it parked.
    w->wake.clear();
    if (!runWork(w, std::move(state))) break;
  }
  delete w;
  return nullptr;
}

void startWorker(const std::shared_ptr<HThread::State>& state, unsigned long stack) {
  auto* w = new Worker;
  w->stack = stack;
  w->work = state;
  w->wake.set();
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stack);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t handle;
  int error = pthread_create(&handle, &attributes, serve, w);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    delete w;
    HString text = "cannot start a thread: " + HString(std::generic_category().message(error));
    HALDEN_THROW(HException(text.c_str()));
  }
}

} // namespace

unsigned long HCurrentThread::id() {
  if (currentThreadId == 0) currentThreadId = nextThreadId++;
  return currentThreadId;
}

HThread::HThread() = default;

HThread::~HThread() {
  if (!state_ || !state_->started || state_->joined) return;
  // Destroyed by its own function: the work goes on without the object.
  if (currentState == state_.get()) return;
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
  state->started = true;

  unsigned long stack = stackSize_ != 0 ? roundedStack(stackSize_) : defaultStack();
  if (Worker* w = stack != 0 ? takeParked(stack) : nullptr) {
    w->work = state;
    w->wake.set();
  } else {
    startWorker(state, stack);
  }
  state_ = std::move(state);
  return *this;
}

bool HThread::isStarted() const { return state_ && state_->started; }
bool HThread::isRunning() const { return state_ && state_->running; }
unsigned long HThread::id() const { return state_ ? state_->id : 0; }

HThread& HThread::waitFor() {
  if (!state_ || !state_->started || state_->joined) return *this;
  // A thread cannot wait for its own end.
  if (currentState != state_.get()) state_->ended.wait();
  state_->joined = true;
  return *this;
}
