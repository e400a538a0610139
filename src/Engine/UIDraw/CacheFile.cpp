/*
 * Stores a body of bytes behind a short header and hands it back only when the header matches. The
 * header is a fixed tag followed by the caller's key, and Read strips both, so callers see just
 * what they passed to Write. Failures end in a debug line instead of an exception, and the caller
 * carries on without the cache.
 */
#include "Engine/UIDraw/CacheFile.h"

#include <filesystem>
#include <fstream>

#include "Engine/Scene/Log.h"

namespace Engine::UIDraw {

namespace {

// Exactly eight characters with no terminating zero, so it is compared by size and not as a
// string.
constexpr char Magic[8] = {'t', 'n', 'd', 'r', 'c', 'a', 'c', '1'};

}  // namespace

std::optional<std::string> CacheFile::Read(const std::string& path, std::string_view what,
                                           std::uint64_t key) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Scene::Log::Debug("no " + std::string(what) + " cache at " + path + "; making it");
        return std::nullopt;
    }
    // In one read: these files are megabytes.
    const std::streamoff size = in.tellg();
    // The stream was opened at its end, so its position is the size; a failed query gives -1 and
    // is treated as empty.
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        // An emptied buffer fails the header check below, so a failed read is reported like a
        // damaged file.
        bytes.clear();
    }
    Reader reader(bytes);
    char magic[sizeof Magic] = {};
    std::uint64_t fileKey = 0;
    if (!reader.Take(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof magic) != 0 ||
        !reader.Take(fileKey) || fileKey != key) {
        Damaged(path, what);
        return std::nullopt;
    }
    bytes.erase(0, sizeof Magic + sizeof fileKey);
    return bytes;
}

void CacheFile::Damaged(const std::string& path, std::string_view what) {
    Scene::Log::Debug("the " + std::string(what) + " cache " + path +
                      " is stale or damaged; making it again");
}

void CacheFile::Write(const std::string& path, std::string_view what, std::uint64_t key,
                      const std::string& body) {
    const std::string temp = path + ".tmp";
    std::error_code ec;
    {
        // This block closes the file before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(Magic, sizeof Magic);
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Flushing pushes out buffered bytes, so a full disk shows up here; a failed open or write
        // also leaves the stream failed.
        if (!out.flush()) {
            Scene::Log::Debug("cannot write the " + std::string(what) + " cache " + temp);
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Scene::Log::Debug("cannot write the " + std::string(what) + " cache " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
    }
}

}  // namespace Engine::UIDraw
