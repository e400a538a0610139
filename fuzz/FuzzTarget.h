#pragma once
// The one entry point every fuzz target defines: libFuzzer calls it with each generated input,
// and the replay driver (ReplayMain.cpp) with each file of a corpus. It must never crash, hang,
// leak or trip a sanitizer, whatever the bytes; refusing the input (a reported problem, an
// exception the real caller catches) is the expected outcome for most of them.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
