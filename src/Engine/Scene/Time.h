#pragma once
// The game clock. The scene sets it at the start of every frame; it stays constant through the frame.
namespace Engine::Scene {

class Time {
public:
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Game clock in seconds at the start of the current frame. In 64 bits, so a long session reads
    // true to the frame; lengths of frames and per-frame timers stay 32-bit.
    static double time;
    // Real seconds stepped since the scene loaded, at the start of the current frame: keeps
    // counting while the world is paused, when the game clock stands still.
    static double unscaledTime;
    // Length of the frame being stepped, in seconds of game time (capped at MaximumDeltaTime;
    // 0 while the world is paused).
    static float deltaTime;
    // Real length of the frame, uncapped.
    static float unscaledDeltaTime;
    // Frames begun since the scene loaded.
    static int frameCount;
    // Frames per second the window loop aims for; -1 means as fast as possible.
    static int targetFrameRate;

    static void Reset();
};

}  // namespace Engine::Scene
