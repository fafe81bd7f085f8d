// The fuzz target fuzz_parsew, built for the replay of its kept inputs.
#define LLVMFuzzerTestOneInput replay_fuzz_parsew
#include "fuzz_parsew.cpp"
