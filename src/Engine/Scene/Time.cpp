/*
 * Holds the clock's shared values; Reset restores the starting state, so a targetFrameRate set
 * before it is lost.
 */
#include "Engine/Scene/Time.h"

namespace Engine::Scene {

double Time::time = 0.0;
double Time::unscaledTime = 0.0;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
int Time::frameCount = 0;
int Time::targetFrameRate = -1;

void Time::Reset() {
    time = 0.0;
    unscaledTime = 0.0;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    frameCount = 0;
    targetFrameRate = -1;
}

}  // namespace Engine::Scene
