#include "Engine/UIDraw/CacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "Engine/Scene/Log.h"

namespace Engine::UIDraw {

namespace {

// The last digit counts the file's layouts: a file of an older one is made again.
constexpr char Magic[8] = {'t', 'n', 'd', 'r', 'c', 'a', 'c', '2'};

// FNV-1a over whole words, each step folding the high bits down: megabytes are checked at every
// start, so byte by byte would cost too much. Any one changed word changes it.
std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        h = (h ^ word) * 0x100000001b3ULL;
        h ^= h >> 32;
    }
    for (; i < bytes.size(); ++i) {
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ULL;
    }
    return h;
}

// The bytes of the regular file behind `fd`, or nothing when something else stands there (a
// folder, a FIFO, a device) or it is larger than any cache is.
std::optional<std::string> RegularFileBytes(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uint64_t>(info.st_size) > CacheFile::MaxBytes) {
        return std::nullopt;
    }
    // In one read: these files are megabytes.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::optional<std::string> CacheFile::Read(const std::string& path, std::string_view what,
                                           std::uint64_t key) {
    // Without blocking, so a FIFO in the file's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Scene::Log::Debug("no " + std::string(what) + " cache at " + path + "; making it");
        return std::nullopt;
    }
    std::optional<std::string> bytes = RegularFileBytes(fd);
    ::close(fd);
    if (!bytes) {
        Scene::Log::Debug("the " + std::string(what) + " cache " + path +
                          " is not a regular file of at most " + std::to_string(MaxBytes >> 20) +
                          " MiB; making it again");
        return std::nullopt;
    }
    Reader reader(*bytes);
    char magic[sizeof Magic] = {};
    std::uint64_t fileKey = 0;
    std::uint64_t digest = 0;
    constexpr std::size_t header = sizeof Magic + sizeof fileKey + sizeof digest;
    if (!reader.Take(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof magic) != 0 ||
        !reader.Take(fileKey) || fileKey != key || !reader.Take(digest) ||
        digest != Digest(std::string_view(*bytes).substr(header))) {
        Damaged(path, what);
        return std::nullopt;
    }
    bytes->erase(0, header);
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
    // Whatever a stopped run left there (a FIFO would hang the write).
    std::filesystem::remove(temp, ec);
    {
        const std::uint64_t digest = Digest(body);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(Magic, sizeof Magic);
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        out.write(reinterpret_cast<const char*>(&digest), sizeof digest);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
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
