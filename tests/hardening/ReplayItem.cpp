// The fuzz target fuzz_item, built for the replay of its kept inputs.
#define LLVMFuzzerTestOneInput replay_fuzz_item
#include "fuzz_item.cpp"
