#include "App/InputRecorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace App {
namespace {

// Where the recording goes: the file a link points to, for the rename replaces what it is given.
// Only a regular file or a missing one is ever replaced, never a folder or a device.
std::string Target(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        return path;
    }
    if (!fs::is_regular_file(status)) {
        throw std::runtime_error("cannot record to " + path + ": it is not a regular file");
    }
    const fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved.string();
}

// A new file beside `target`, open for writing; its name is returned. Throws naming `path` when
// its folder takes no file.
std::string MakeTemporary(const std::string& path, const std::string& target, int& fd) {
    std::string name = target + ".XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd < 0) {
        throw std::runtime_error("cannot record to " + path + ": " + std::strerror(errno));
    }
    ::fchmod(fd, 0644);
    return name;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

void InputRecorder::Add(InputScript::Event e) {
    using Kind = InputScript::Event::Kind;
    // Stick events also go through the change check, so an unchanged vector is not stored twice.
    if (e.kind == Kind::Stick) {
        Stick(e.value);
        return;
    }
    // With three frames recorded this gives 3, the index of the frame about to be stepped.
    e.frame = static_cast<int>(frames.size());
    e.time = 0.0f;
    events.push_back(e);
}

void InputRecorder::Input(const Engine::Platform::LoopInput& input) {
    using In = Engine::Platform::LoopInput::Kind;
    using Kind = InputScript::Event::Kind;
    InputScript::Event e;
    e.pointer = input.pointer;
    e.value = input.point;
    e.key = input.key;
    e.direction = input.direction;
    switch (input.kind) {
        case In::Key:
            e.kind = Kind::Key;
            break;
        case In::PointerDown:
            e.kind = Kind::Press;
            break;
        case In::PointerMove:
            e.kind = Kind::Drag;
            break;
        case In::PointerUp:
            e.kind = Kind::Release;
            break;
        case In::FocusMove:
            e.kind = Kind::FocusMove;
            break;
        case In::FocusPress:
            e.kind = Kind::FocusPress;
            break;
        case In::Wheel:
            // Always the mouse's: a wheel event carries no pointer of its own.
            e.kind = Kind::Wheel;
            e.pointer = 0;
            e.rows = input.rows;
            break;
    }
    Add(e);
}

void InputRecorder::Stick(Engine::Scene::Vector2 vector) {
    // The stored vector is empty at first, so the first one is recorded even if it is zero.
    if (stick == vector) {
        return;
    }
    stick = vector;
    InputScript::Event e;
    e.kind = InputScript::Event::Kind::Stick;
    e.frame = static_cast<int>(frames.size());
    e.value = vector;
    events.push_back(e);
}

void InputRecorder::CheckTarget(const std::string& path) {
    int fd = -1;
    const std::string probe = MakeTemporary(path, Target(path), fd);
    ::close(fd);
    ::unlink(probe.c_str());
}

void InputRecorder::Write(const std::string& path) const {
    const std::string target = Target(path);
    int fd = -1;
    const std::string temporary = MakeTemporary(path, target, fd);
    const bool whole = WriteAll(fd, Script().Text()) && ::fsync(fd) == 0;
    int why = errno;
    // Renamed over the target only once it is whole, so a full disk leaves an older recording be.
    const bool closed = ::close(fd) == 0;
    if (whole && closed && ::rename(temporary.c_str(), target.c_str()) == 0) {
        return;
    }
    why = whole ? errno : why;
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write the recording " + path + ": " + std::strerror(why));
}

}  // namespace App
