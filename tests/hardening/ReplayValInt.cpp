// The fuzz target fuzz_val_int, built for the replay of its kept inputs.
#define LLVMFuzzerTestOneInput replay_fuzz_val_int
#include "fuzz_val_int.cpp"
