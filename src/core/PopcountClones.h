#pragma once

// Marks a hot function that counts bits. The x86-64 baseline has no popcount
// instruction, so there std::popcount is a library call; such a function is
// built twice, once with the POPCNT instruction, and the loader picks the
// copy the processor can run. Elsewhere it stays one ordinary function.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__ANDROID__) && \
    (defined(__GNUC__) || defined(__clang__))
#define SHUDU_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define SHUDU_POPCNT_CLONES
#endif
