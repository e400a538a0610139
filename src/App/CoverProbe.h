#pragma once
// A measuring aid for window and headless runs: once a second of unscaled time, while the world
// runs, the creature's body is projected to the screen and every drawn image and text of the UI
// is checked against it. The creature's own bar and the damage numbers (which mark hits on it)
// do not count. Switched on by --cover-probe; the tally is printed at the end of the run.
#include <string>
#include <vector>

namespace Engine::Scene {
class Scene;
}

namespace App {

class CoverProbe {
public:
    static constexpr float SampleSeconds = 1.0f;

    // Samples from the scene's next frame on, after each frame's late updates.
    void Attach(Engine::Scene::Scene& scene);

    int Samples() const { return samples; }
    int Covered() const { return covered; }
    // One line per covered sample: its time and the widgets over the creature.
    const std::vector<std::string>& Findings() const { return findings; }
    // "cover probe: N samples, M with the creature covered".
    std::string Summary() const;

private:
    void Sample(const Engine::Scene::Scene& scene);

    float nextSample = SampleSeconds;
    int samples = 0;
    int covered = 0;
    std::vector<std::string> findings;
};

}  // namespace App
