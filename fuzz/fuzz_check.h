// What every fuzz target shares: a check that stops the run loudly, so that
// libFuzzer keeps the input and the corpus replay fails.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant violated: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
