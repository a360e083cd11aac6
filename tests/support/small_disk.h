// A nearly full disk, stood in for by the file-size limit: a write past it fails with
// EFBIG (SIGXFSZ ignored), half-way through, as a write to a full disk does.
#pragma once

#include "support/posix_only.h"

#ifdef _WIN32
// Windows has no file-size limit for a process; the tests that need one skip there.
#define VINDULO_NEEDS_FILE_SIZE_LIMIT() VINDULO_POSIX_ONLY("the file-size limit (RLIMIT_FSIZE) that stands in for a full disk")
using rlim_t = unsigned long long;
template <typename F>
auto WithFileSizeLimit(rlim_t, F&& write) -> decltype(write()) {
  return write();
}
inline void LimitFileSizeForGood(rlim_t) {}
#else
#define VINDULO_NEEDS_FILE_SIZE_LIMIT() static_cast<void>(0)

#include <sys/resource.h>

#include <csignal>

// Runs `write` in this process under the limit; the limit and the signal's handling
// are put back afterwards.
template <typename F>
auto WithFileSizeLimit(rlim_t bytes, F&& write) -> decltype(write()) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  struct TRestore {
    rlimit Limit;
    void (*Handler)(int);
    ~TRestore() {
      setrlimit(RLIMIT_FSIZE, &Limit);
      std::signal(SIGXFSZ, Handler);
    }
  } restore{old, oldHandler};
  return write();
}

// For a child process before it starts the program (QProcess's child modifier): the
// limit holds for the rest of its life.
inline void LimitFileSizeForGood(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit small{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &small);
}
#endif
