// The fuzz target fuzz_dxf, built for the replay of its kept inputs.
#define FLAREPAT_FUZZ_CAD_TYPE 2
#define LLVMFuzzerTestOneInput replay_fuzz_dxf
#include "fuzz_cadfile.cpp"
