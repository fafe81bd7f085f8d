// The fuzz target fuzz_iges, built for the replay of its kept inputs.
#define FLAREPAT_FUZZ_CAD_TYPE 3
#define LLVMFuzzerTestOneInput replay_fuzz_iges
#include "fuzz_cadfile.cpp"
