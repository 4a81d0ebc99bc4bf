#pragma once

// Marks a hot function that counts bits. The x86-64 baseline has no popcount
// instruction, so there std::popcount is a library call; such a function is
// built twice, once with the POPCNT instruction, and the loader picks the
// copy the processor can run. Elsewhere it stays one ordinary function.
// Sanitizer builds keep one copy: the loader runs the copy-picking resolver
// before the sanitizer's runtime is set up, and an instrumented resolver
// crashes there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define SHUDU_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SHUDU_SANITIZED 1
#endif

#if defined(__x86_64__) && defined(__ELF__) && !defined(__ANDROID__) && \
    (defined(__GNUC__) || defined(__clang__)) && !defined(SHUDU_SANITIZED)
#define SHUDU_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define SHUDU_POPCNT_CLONES
#endif
