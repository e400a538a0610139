#pragma once
// Sends what the process writes to stderr to nowhere while it lives. For calls into system
// libraries that print their own complaints (sound and display probes) where the engine reports
// the failure itself, in one line. Main thread only; scopes must not overlap other output.
namespace Engine::Platform {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace Engine::Platform
