// Tests of behaviour that only a POSIX system has (file modes, FIFOs, devices under
// /dev, resource limits, symbolic links that any user may make, byte-string names)
// are skipped on Windows, with the reason in the skip message; the code under test is
// left out there, since it would not compile.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define VINDULO_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << reason
#else
#define VINDULO_POSIX_ONLY(reason) static_cast<void>(0)
#endif

// Tests that measure the window's text widths, row heights or the time a calculation
// takes: under wine the offscreen platform has wine's stand-in fonts and another
// timing, so they are skipped there until they can be checked on Windows itself.
#ifdef _WIN32
#define VINDULO_NOT_UNDER_WINE()                                                                   \
  GTEST_SKIP() << "measured under wine (offscreen fonts and timing differ there); to be checked " \
                  "on a real Windows machine"
#else
#define VINDULO_NOT_UNDER_WINE() static_cast<void>(0)
#endif
