#pragma once
// The run report written at exit with --report (documented in docs/report.md).
#include <cstddef>
#include <string>

namespace Engine::Scene {
class Scene;
}

namespace App {

struct RunFacts {
    int Frames = 0;
};

// Collects what the run did from the scene and the registered models.
std::string BuildReport(const Engine::Scene::Scene& scene, const RunFacts& facts);
void WriteReport(const std::string& path, const Engine::Scene::Scene& scene, const RunFacts& facts);

}  // namespace App
