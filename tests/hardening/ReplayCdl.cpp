// The fuzz target fuzz_cdl, built for the replay of its kept inputs.
#define FLAREPAT_FUZZ_CAD_TYPE 1
#define LLVMFuzzerTestOneInput replay_fuzz_cdl
#include "fuzz_cadfile.cpp"
