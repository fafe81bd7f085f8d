// The fuzz target fuzz_calc, built for the replay of its kept inputs.
#define LLVMFuzzerTestOneInput replay_fuzz_calc
#include "fuzz_calc.cpp"
