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
