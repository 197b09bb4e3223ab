// memcpy, memmove and memset as WebAssembly's bulk-memory instructions.
//
// The C library's memcpy hands every copy of 512 bytes or more out to
// script (HEAPU8.copyWithin), so each long row copy in SDL's blitters, the
// image decoders, the mixer and the engine left the module and came back.
// This file is compiled with -mbulk-memory, where the compiler makes each
// of these one instruction (memory.copy, memory.fill), and is linked only
// into the page's build for browsers with SIMD128 (all of which have bulk
// memory too): as an object ahead of the C library, its strong definitions
// take the place of the library's weak ones in the whole program.
#include <cstddef>

#if !defined(__wasm_bulk_memory__)
#error "BulkMemory.cpp is compiled with -mbulk-memory, or it would call itself"
#endif

extern "C" {

void* memcpy(void* dest, const void* src, std::size_t n)
{
    // memory.copy takes overlapping ranges too; memcpy's never overlap.
    return __builtin_memmove(dest, src, n);
}

void* memmove(void* dest, const void* src, std::size_t n)
{
    return __builtin_memmove(dest, src, n);
}

void* memset(void* dest, int value, std::size_t n)
{
    return __builtin_memset(dest, value, n);
}

} // extern "C"
