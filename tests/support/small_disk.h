// A nearly full disk, stood in for by the file-size limit: a write past it fails with
// EFBIG (SIGXFSZ ignored), half-way through, as a write to a full disk does.
#pragma once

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
