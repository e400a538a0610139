#pragma once
// Two 10 x 10 rooms joined by a corridor 2 wide with a gate across it; a wall stands in room A.
//
//   z=10 +----------+          +----------+
//        |    |     |          |          |
//        |  A |wall |==gate====|    B     |   corridor z 4..6, gate at x 12
//        |    |     |          |          |
//   z=0  +----------+          +----------+
//        x=0  5    10   12    14         24
#include "Engine/Navigation/LevelGeometry.h"

namespace TwoRooms {

using Engine::Navigation::LevelGeometry;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

inline const Vector3 InRoomA(2.0f, 0.0f, 5.0f);
inline const Vector3 InRoomB(20.0f, 0.0f, 5.0f);
// The wall spans x 4.8..5.2, z 0..6.
inline constexpr float WallX = 5.0f;
inline constexpr float WallHalfThickness = 0.2f;
inline constexpr float GateX = 12.0f;

inline LevelGeometry Level() {
    LevelGeometry g;
    g.Ground.push_back({Vector3(5, 0, 5), Vector2(10, 10)});
    g.Ground.push_back({Vector3(12, 0, 5), Vector2(4, 2)});
    g.Ground.push_back({Vector3(19, 0, 5), Vector2(10, 10)});
    g.Obstacles.push_back({Vector3(WallX, 1, 3), Vector3(2 * WallHalfThickness, 2, 6), 0.0f});
    g.Gates.push_back({"Gate", Vector3(GateX, 1.5f, 5), Vector3(0.5f, 3, 2), 0.0f});
    return g;
}

}  // namespace TwoRooms
