#pragma once
// Triangle meshes of the unit shapes, built once per renderer. Every mesh fits the cube
// -0.5..0.5 and winds its triangles counter-clockwise seen from outside (right-handed).
#include <cstdint>
#include <vector>

#include "Engine/Render/Look.h"
#include "Engine/Scene/Math.h"

namespace Engine::Render {

class Primitive {
public:
    struct Vertex {
        Scene::Vector3 position;
        Scene::Vector3 normal;
        // x: capsule half (+1 upper, -1 lower, 0 elsewhere), moved apart by the vertex shader to
        //    stretch the capsule without squashing its caps;
        // y: 1 on a ring's inner edge, pulled in by the vertex shader to the ring's inner radius.
        Scene::Vector2 tag;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Levels of detail: 0 is coarse (for shapes a few pixels across), DetailLevels - 1 the
    // finest. Boxes and planes look the same at every level.
    static constexpr int DetailLevels = 4;
    static Primitive Build(Shape shape, int detail = DetailLevels - 1);

    // Where a vertex ends up for a capsule stretched by `capShift` and a ring of `innerRatio`:
    // the same displacement the vertex shader applies.
    static Scene::Vector3 Displaced(const Vertex& v, float capShift, float innerRatio);
};

}  // namespace Engine::Render
