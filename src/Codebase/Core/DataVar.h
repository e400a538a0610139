#pragma once
// A typed value bound to one key of the key-value store. It reads the store once, when it is
// created, keeps the value in an observable cell (computed values that read Value() follow it),
// and writes and flushes the store on every assignment, also when the value did not change. The
// flush hands the commit to the store's writer thread and returns; a commit that failed is reported
// by the next flush, which logs one error line and leaves the writes pending for the one after.
//
// Store format by value type:
//   std::int32_t              the store's int entry
//   float                     the store's float entry
//   bool                      a string entry "True" or "False" (read back case-insensitively)
//   std::string               a string entry, the value itself
//   double                    a string entry, the number text in the device's culture
//   std::vector<std::string>  a string entry {"Data":[...]} (the JSON of a Wrapper)
// Any other type is written as its text form (integers and enumerations in decimal, otherwise its
// operator<<; a type with neither does not compile) and cannot be read back: a stored entry for it
// logs "Unsupported type: <type name>" and the default is kept (so does an empty list text). A stored
// text that cannot be read as its type, an entry of another kind than the type's (an int where a
// string belongs), or a float that is not finite logs one error line naming the key, and the default
// is kept; the store is left as it is until the next assignment.
//
// The store is the one installed for this run (Engine::Storage::KeyValueStore::Instance()) unless
// one is given; it must outlive the value. Main thread only.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Reactive/ObservableValue.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Text/NumberFormat.h"

namespace Game::Core {

// The JSON envelope of a list value: {"Data":[...]}.
template <class U>
struct Wrapper {
    U Data;
    explicit Wrapper(U data) : Data(std::move(data)) {}
};

namespace detail {
std::optional<bool> ParseBoolWord(std::string_view text);
std::string StringListText(const Wrapper<std::vector<std::string>>& wrapper);
std::optional<std::vector<std::string>> ParseStringList(std::string_view text);
void LogUnreadable(const std::string& key, const std::string& text, const char* expected);
void LogWrongKind(const std::string& key, Engine::Storage::KeyValueStore::Kind stored,
                  Engine::Storage::KeyValueStore::Kind expected);
void LogNotFinite(const std::string& key, float stored);
void LogUnsupported(const std::string& typeName);
void LogUnwritten(const std::string& key, const char* reason);
std::string TypeName(const std::type_info& type);

template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, double>) {
        return Engine::Text::NumberFormat::RoundTrip(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Engine::Text::NumberFormat::RoundTrip(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        static_assert(
            requires(std::ostream & out, const T& v) { out << v; },
            "DataVar<T> needs a text form for T: use int32_t, float, bool, std::string, double, "
            "std::vector<std::string>, or give T an operator<<");
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace detail

template <class T>
class DataVar {
public:
    DataVar(std::string key, T defaultValue)
        : DataVar(Engine::Storage::KeyValueStore::Instance(), std::move(key), std::move(defaultValue)) {}

    // Reads `storeKey` from `targetStore` when it is there; a missing key writes nothing.
    DataVar(Engine::Storage::KeyValueStore& targetStore, std::string storeKey, T defaultValue)
        : store(targetStore), key(std::move(storeKey)), value(defaultValue) {
        if (store.HasKey(key)) {
            value.SetValue(LoadValue(std::move(defaultValue)));
        }
    }

    DataVar(const DataVar&) = delete;
    DataVar& operator=(const DataVar&) = delete;

    // The current value; a read inside a computed value makes it depend on this one.
    const T& Value() const { return value.Value(); }
    // Puts the value into the cell, then writes it under the key and flushes the store (the commit
    // is handed to the store's writer thread: this never waits for the disk).
    void SetValue(T newValue) {
        value.SetValue(std::move(newValue));
        SaveValue();
    }

    const std::string& Key() const { return key; }
    // The cell itself, to subscribe to changes.
    const Engine::Reactive::ObservableValue<T>& Cell() const { return value; }

private:
    void SaveValue() {
        const T& current = value.Peek();
        if constexpr (std::is_same_v<T, std::int32_t>) {
            store.SetInt(key, current);
        } else if constexpr (std::is_same_v<T, float>) {
            store.SetFloat(key, current);
        } else if constexpr (std::is_same_v<T, std::string>) {
            store.SetString(key, current);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            store.SetString(key, detail::StringListText(Wrapper<std::vector<std::string>>(current)));
        } else {
            store.SetString(key, detail::TextForm(current));
        }
        // A store that cannot be written (locked, disk full) must not stop the game: the value
        // lives on in the cell and the change stays pending, so the next flush writes it.
        try {
            store.Flush();
        } catch (const std::runtime_error& e) {
            detail::LogUnwritten(key, e.what());
        }
    }

    // The kind of entry the type is stored in, for the types that can be read back.
    static constexpr std::optional<Engine::Storage::KeyValueStore::Kind> StoredKind() {
        using Kind = Engine::Storage::KeyValueStore::Kind;
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return Kind::Int;
        } else if constexpr (std::is_same_v<T, float>) {
            return Kind::Float;
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                             std::is_same_v<T, double> || std::is_same_v<T, std::vector<std::string>>) {
            return Kind::String;
        } else {
            return std::nullopt;
        }
    }

    T LoadValue(T defaultValue) {
        if constexpr (StoredKind().has_value()) {
            constexpr auto expected = *StoredKind();
            const auto stored = store.KindOf(key);
            if (stored != expected) {
                // A row the store could not read was logged when it opened.
                if (stored.has_value() && *stored != Engine::Storage::KeyValueStore::Kind::Unreadable) {
                    detail::LogWrongKind(key, *stored, expected);
                }
                return defaultValue;
            }
        }
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return store.GetInt(key, defaultValue);
        } else if constexpr (std::is_same_v<T, float>) {
            // NaN or an infinity would poison every sum the value takes part in.
            const float stored = store.GetFloat(key, defaultValue);
            if (std::isfinite(stored)) {
                return stored;
            }
            detail::LogNotFinite(key, stored);
            return defaultValue;
        } else if constexpr (std::is_same_v<T, bool>) {
            const std::string text = store.GetString(key, detail::TextForm(defaultValue));
            if (const std::optional<bool> parsed = detail::ParseBoolWord(text)) {
                return *parsed;
            }
            detail::LogUnreadable(key, text, "a boolean (True or False)");
            return defaultValue;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return store.GetString(key, defaultValue);
        } else if constexpr (std::is_same_v<T, double>) {
            const std::string text = store.GetString(key, detail::TextForm(defaultValue));
            if (const std::optional<double> parsed = Engine::Text::NumberFormat::TryParse(text)) {
                return *parsed;
            }
            detail::LogUnreadable(key, text, "a number");
            return defaultValue;
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            const std::string text = store.GetString(key, "");
            if (text.empty()) {
                detail::LogUnsupported(detail::TypeName(typeid(T)));
                return defaultValue;
            }
            if (std::optional<std::vector<std::string>> list = detail::ParseStringList(text)) {
                return std::move(*list);
            }
            detail::LogUnreadable(key, text, "a list of strings ({\"Data\":[...]})");
            return defaultValue;
        } else {
            detail::LogUnsupported(detail::TypeName(typeid(T)));
            return defaultValue;
        }
    }

    Engine::Storage::KeyValueStore& store;
    std::string key;
    Engine::Reactive::ObservableValue<T> value;
};

}  // namespace Game::Core
