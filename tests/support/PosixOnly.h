// The one convention for tests that only the POSIX build can run: a file-size limit (ulimit) as
// a full disk, a child that runs as another user, fork, a pseudo-terminal, the POSIX error
// report on standard error, permission bits. Such a test begins with
//
//   M726_POSIX_ONLY("why it needs POSIX");
//
// and keeps its POSIX calls inside `#if M726_POSIX ... #endif`. On Windows it is reported as
// skipped with "POSIX only: " and the reason, so that CTest's list of tests that did not run
// names it; everywhere else the line does nothing.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define M726_POSIX 0
#define M726_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << (reason)
#else
#define M726_POSIX 1
#define M726_POSIX_ONLY(reason) static_cast<void>(0)
#endif
