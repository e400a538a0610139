#pragma once
// A measuring aid for window and headless runs: once a second of unscaled time, while the world
// runs, the creature's body is projected to the screen and every drawn image and text of the UI
// is checked against it. The creature's own bar and the damage numbers (which mark hits on it)
// do not count. The same is done for every enemy within the creature's attack range (where no
// unit's bar counts: bars mark the fight), and the lines of sight from the camera to the body are
// checked against the level's looks that the renderer draws solid. Switched on by --cover-probe;
// the tally is printed at the end of the run.
#include <string>
#include <vector>

namespace Engine::Scene {
class Scene;
}
namespace Engine::Render {
class Camera;
}
namespace Codebase::Player {
class PlayerUnit;
}

namespace App {

class CoverProbe {
public:
    static constexpr float SampleSeconds = 1.0f;

    // Samples from the scene's next frame on, after each frame's late updates.
    void Attach(Engine::Scene::Scene& scene);

    int Samples() const { return samples; }
    int Covered() const { return covered; }
    // Samples with a widget over an enemy within the creature's attack range.
    int EnemiesCovered() const { return enemiesCovered; }
    // Samples with level geometry, drawn solid, between the camera and the creature's body.
    int Hidden() const { return hidden; }
    // One line per covered sample and kind: its time and what covers what.
    const std::vector<std::string>& Findings() const { return findings; }
    // "cover probe: N samples, M with the creature covered".
    std::string Summary() const;
    // "cover probe: M with an enemy in reach covered".
    std::string EnemySummary() const;
    // "cover probe: M with the creature hidden by level geometry".
    std::string GeometrySummary() const;

private:
    void Sample(const Engine::Scene::Scene& scene);
    void SampleEnemies(const Engine::Scene::Scene& scene, const Engine::Render::Camera& camera,
                       const Codebase::Player::PlayerUnit& player);
    void SampleGeometry(const Engine::Scene::Scene& scene, const Engine::Render::Camera& camera,
                        const Codebase::Player::PlayerUnit& player);
    void Note(const std::string& what);

    float nextSample = SampleSeconds;
    int samples = 0;
    int covered = 0;
    int enemiesCovered = 0;
    int hidden = 0;
    std::vector<std::string> findings;
};

}  // namespace App
