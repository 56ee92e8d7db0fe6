// A loaded library's thread-local block that malloc places 16 bytes into a
// page is what the sanitizer runtime once took for an old loader's header;
// the leak scan at exit then read a garbage range and its tracer died. This
// program puts such a block there on purpose and ends normally: it fails
// (a non-zero exit after its case passed) when the build's runtime options
// lose the mend in cmake/SanitizerOptions.cpp.

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kLegacyHeaderOffset = 16;
// The probe's block (40 bytes) and the blocks made here share one size class
// of the sanitizer's allocator, whose chunks of 64 bytes follow each other.
constexpr std::size_t kBlockSize = 40;
constexpr std::uintptr_t kChunk = 64;

} // namespace

TEST(DynamicTlsTest, ABlockSixteenBytesIntoAPageSurvivesTheExitLeakScan)
{
    void *module = dlopen(TLS_PROBE_MODULE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    auto probe = reinterpret_cast<void *(*)()>(dlsym(module, "ProbeTlsBlock"));
    ASSERT_NE(probe, nullptr) << dlerror();

    // Take blocks until the next one would start 16 bytes into a page.
    std::vector<void *> taken;
    for (int i = 0; i < 100000; ++i) {
        void *block = std::malloc(kBlockSize);
        taken.push_back(block);
        if ((reinterpret_cast<std::uintptr_t>(block) + kChunk) % kPage == kLegacyHeaderOffset)
            break;
    }
    const auto tls = reinterpret_cast<std::uintptr_t>(probe());
    for (void *block : taken)
        std::free(block);
    // The library stays loaded: its block is live when the scan runs.
    ASSERT_EQ(tls % kPage, kLegacyHeaderOffset) << "the loader put the block elsewhere";
}
