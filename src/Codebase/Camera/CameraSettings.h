#pragma once
// The follow camera's geometry, authored on the rig.
namespace Codebase::Camera {

struct CameraSettings {
    float Distance = 10.0f;       // world units from the player
    float AngleOfAttack = 45.0f;  // degrees above the horizontal, seen from the player
    float Inertia = 0.0f;         // lag; 0 or less means none
    float Yaw = 0.0f;             // degrees about the vertical; 0 puts the camera on the +z side
};

}  // namespace Codebase::Camera
