/*
 * Points the stderr descriptor itself elsewhere, so writes that bypass stdio vanish too.
 */
#include "Engine/Platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Engine::Platform {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    saved_ = dup(STDERR_FILENO);
    // Without a saved copy stderr could not be restored, so it stays untouched.
    if (saved_ >= 0) {
        dup2(nowhere, STDERR_FILENO);
    }
    close(nowhere);
}

QuietStderr::~QuietStderr() {
    if (saved_ >= 0) {
        // Text still buffered would otherwise surface on the restored stderr.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
}

}  // namespace Engine::Platform
