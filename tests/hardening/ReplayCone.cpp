// The fuzz target fuzz_cone, built for the replay of its kept inputs.
#define LLVMFuzzerTestOneInput replay_fuzz_cone
#include "fuzz_cone.cpp"
