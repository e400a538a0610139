#include "Engine/Scene/SceneHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

using Engine::Scene::SceneHeap;

namespace {

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Blocks of one size follow one another, past a chunk's end too, never overlap and keep what is
// written into them; a block of another size is cut elsewhere; a freed block is served again first.
TEST(SceneHeap, BlocksOfOneSizeFollowOneAnotherAndAFreedOneComesBackFirst) {
    constexpr std::size_t Size = 1900;  // a size class nothing else in this test uses
    constexpr std::size_t Stride = 1920;
    const std::size_t count = SceneHeap::ChunkBytes / Stride + 3;
    std::vector<unsigned char*> blocks;
    void* other = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = static_cast<unsigned char*>(SceneHeap::Allocate(Size));
        std::memset(block, static_cast<int>(i & 0xff), Size);
        blocks.push_back(block);
        if (i == 1) {
            other = SceneHeap::Allocate(1800);
        }
    }
    int chunkBreaks = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Address(blocks[i]) % SceneHeap::Alignment, 0u);
        EXPECT_EQ(blocks[i][0], i & 0xff);
        EXPECT_EQ(blocks[i][Size - 1], i & 0xff);
        if (i > 0 && blocks[i] != blocks[i - 1] + Stride) {
            ++chunkBreaks;
        }
    }
    EXPECT_EQ(chunkBreaks, 1);
    EXPECT_TRUE(Address(other) + 1800 <= Address(blocks[0]) || Address(other) >= Address(blocks[2]))
        << "a block of another size lies between two of this one";

    SceneHeap::Free(blocks[5], Size);
    SceneHeap::Free(blocks[7], Size);
    EXPECT_EQ(SceneHeap::Allocate(Size - 20), blocks[7]);
    EXPECT_EQ(SceneHeap::Allocate(Size), blocks[5]);
    EXPECT_EQ(SceneHeap::Allocate(Size), blocks.back() + Stride);
}

// Past the largest pooled size a block is a heap block of its own; every size comes aligned and
// whole.
TEST(SceneHeap, EverySizeComesAlignedAndWhole) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{64}, std::size_t{65},
                                   SceneHeap::MaxPooled, SceneHeap::MaxPooled + 1, std::size_t{100000}}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(SceneHeap::Allocate(size));
        EXPECT_EQ(Address(block) % SceneHeap::Alignment, 0u);
        std::memset(block, 0x5a, size);
        SceneHeap::Free(block, size);
    }
}

struct Marker : Engine::Scene::Component {
    char payload[200] = {};
};

struct alignas(256) Wide : Engine::Scene::Component {
    char payload[100] = {};
};

// Components of one size lie together in the order they were made, whatever else is made between
// them; a class of a stricter alignment keeps it; a destroyed one's memory is poisoned until it
// serves the next.
TEST(SceneHeap, ComponentsOfOneSizeLieTogetherAndAreFencedOffOnceGone) {
    Engine::Scene::Scene scene;
    std::vector<Marker*> markers;
    scene.Load([&](Engine::Scene::Scene& s) {
        for (int i = 0; i < 4; ++i) {
            markers.push_back(&s.CreateObject("Thing" + std::to_string(i)).AddComponent<Marker>());
            s.CreateObject("Between").AddComponent<Engine::Scene::Component>();
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Address(&s.CreateObject("Wide").AddComponent<Wide>()) % 256, 0u);
        }
    });
    for (std::size_t i = 1; i < markers.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<const char*>(markers[i]) - reinterpret_cast<const char*>(markers[i - 1]),
                  static_cast<std::ptrdiff_t>(sizeof(Marker)));
    }
#if defined(__SANITIZE_ADDRESS__)
    const void* gone = markers[1];
    EXPECT_FALSE(__asan_address_is_poisoned(gone));
    scene.Destroy(markers[1]->GetGameObject());
    scene.Step(0.0f);
    EXPECT_TRUE(__asan_address_is_poisoned(gone));
#endif
}

}  // namespace
