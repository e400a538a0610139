#pragma once
// A file in the data dir holding something slow to make (a painted atlas), keyed by a hash of
// what made it, with a digest of its body. Reading one that is missing, damaged, made from
// something else or not a regular file of at most MaxBytes gives nothing and one debug line, so
// the caller makes it again; writing goes to a temporary file renamed over the old one, so a run
// stopped halfway never leaves half a file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Scene/Math.h"

namespace Engine::UIDraw {

class CacheFile {
public:
    // FNV-1a over what makes the cached thing; never 0, which callers keep for "not cacheable".
    class Key {
    public:
        void Bytes(const void* data, std::size_t size) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i) {
                value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
            }
        }
        template <typename T>
        void Add(const T& v) {
            Bytes(&v, sizeof v);
        }
        void Add(std::string_view s) {
            Add(s.size());
            Bytes(s.data(), s.size());
        }
        void Add(const std::string& s) { Add(std::string_view(s)); }
        void Add(const Scene::Vector2& v) {
            Add(v.x);
            Add(v.y);
        }
        void Add(const Scene::Vector4& v) {
            Add(v.r);
            Add(v.g);
            Add(v.b);
            Add(v.a);
        }
        std::uint64_t Value() const { return value_ == 0 ? 1 : value_; }

    private:
        std::uint64_t value_ = 0xcbf29ce484222325ULL;
    };

    // Takes plain values off the front of a file's body.
    class Reader {
    public:
        explicit Reader(std::string_view body) : rest_(body) {}
        bool Take(void* out, std::size_t size) {
            if (rest_.size() < size) {
                return false;
            }
            if (size > 0) {  // `out` may be the null data of an empty vector
                std::memcpy(out, rest_.data(), size);
            }
            rest_.remove_prefix(size);
            return true;
        }
        template <typename T>
        bool Take(T& out) {
            return Take(&out, sizeof out);
        }
        bool AtEnd() const { return rest_.empty(); }

    private:
        std::string_view rest_;
    };

    template <typename T>
    static void Put(std::string& body, const T& v) {
        Put(body, &v, sizeof v);
    }
    static void Put(std::string& body, const void* data, std::size_t size) {
        body.append(static_cast<const char*>(data), size);
    }

    // The largest file read: more than any atlas makes, far less than a forged one could be.
    static constexpr std::uint64_t MaxBytes = 64ULL << 20;

    // The body of the file at `path` when it was written with `key` and is whole; `what` names it
    // in the debug line otherwise.
    static std::optional<std::string> Read(const std::string& path, std::string_view what, std::uint64_t key);
    // Failing to write is one debug line, never an error: the next run makes it again.
    static void Write(const std::string& path, std::string_view what, std::uint64_t key,
                      const std::string& body);
    // Logs that the body read for `what` did not fit what it was made for.
    static void Damaged(const std::string& path, std::string_view what);
};

}  // namespace Engine::UIDraw
