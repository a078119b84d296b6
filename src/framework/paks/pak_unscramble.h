#pragma once
// The kernels that unscramble archive bytes (see pak_format.h). Internal to the pak code;
// the tests run every level the processor has.
#include <cstddef>

namespace Fw::pak_file {

// Writes the n bytes at in, unscrambled, to out; the two ranges do not overlap. available
// (n or more) counts the bytes of the entry from in on: the kernel may read ahead within
// them, for the reader that reads an entry in pieces asks for them next.
using Unscrambler = void (*)(unsigned char* out, const unsigned char* in, std::size_t n, std::size_t available);

enum class UnscrambleLevel { plain, avx2, avx512 };

// The kernel of a level; null when the processor lacks it. The plain kernel always runs.
Unscrambler unscrambler(UnscrambleLevel level);

// Unscrambles with the widest level the processor has.
void unscramble(unsigned char* out, const unsigned char* in, std::size_t n, std::size_t available);

}  // namespace Fw::pak_file
