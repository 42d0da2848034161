/*
 * Converts fields between JSON and C++ values through one template, FieldCodec, whose
 * specialisation is picked at compile time by the field's type; a vector hands each element to the
 * element type's codec. Bad input goes to LoadContext::Fail, which throws, so the lines after a
 * failed check never run and need no return. Most values are stored at once, but a non-null object
 * reference is only queued on the context and set later through a pointer to the field, so that
 * field must not move in the meantime.
 */
#pragma once
// How each field type is read from and written to JSON. Scalars are strict about JSON types;
// enumerations read and write their member names; object and component references are object
// paths; assets are asset paths.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ts {

using json = nlohmann::json;

// Null when the value has no entry in the table, which Write relies on to fall back to the number.
template <class E>
const char* EnumName(E value) {
  for (auto& [v, n] : EnumNames<E>::items)
    if (v == value) return n;
  return nullptr;
}

// Enable is there for the specialisations that match a family of types (integers, floats,
// enumerations). A type that none of them matches lands here and needs the JSON library's own
// conversions.
template <class T, class Enable = void>
struct FieldCodec {
  // Records and other types with JSON conversions: written for dumps, read strictly.
  static void Read(const json& j, T& v, LoadContext& c) {
    try {
      v = j.get<T>();
    } catch (const std::exception& e) {
      // The library's exception knows nothing of the file, object or field; Fail adds them.
      c.Fail(std::string("wrong value: ") + e.what());
    }
  }
  static json Write(const T& v, WriteContext&) { return json(v); }
};

template <>
struct FieldCodec<bool> {
  static void Read(const json& j, bool& v, LoadContext& c) {
    if (!j.is_boolean()) c.Fail("expected true or false, got " + JsonExcerpt(j));
    v = j.get<bool>();
  }
  static json Write(const bool& v, WriteContext&) { return v; }
};

namespace detail {
// Whether a JSON integer fits T exactly (no wrap, no sign change).
template <class T>
bool FitsInteger(const json& j) {
  // Large unsigned values are compared unsigned, since 2^64-1 read as int64_t would turn into -1.
  // For a uint8_t field, 300 <= 255 is false and the value is refused.
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  const std::int64_t v = j.get<std::int64_t>();
  // The signed case checks both ends; an unsigned T refuses -1 at v >= 0, before the cast could
  // make it huge.
  if constexpr (std::is_signed_v<T>)
    return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
           v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
  else
    return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
}

// A number that converts to T without leaving T's range; only finite values are accepted.
template <class T>
bool FitsFloat(const json& j) {
  if (!j.is_number_float()) return j.is_number();  // integers up to 2^64 fit every float type
  const double d = j.get<double>();
  // For a float field 1e39 is finite as a double but above the float maximum of about 3.4e38, so
  // it is refused instead of becoming infinity.
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const json& j, T& v, LoadContext& c) {
    // A number written as 2.0 is stored as a float by the library and is refused here. This check
    // also has to come before FitsInteger, which assumes an integer.
    if (!j.is_number_integer()) c.Fail("expected an integer, got " + JsonExcerpt(j));
    if (!detail::FitsInteger<T>(j)) c.Fail("the integer " + JsonExcerpt(j) + " is out of range");
    v = j.get<T>();
  }
  static json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const json& j, T& v, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number, got " + JsonExcerpt(j));
    if (!detail::FitsFloat<T>(j)) c.Fail("the number " + JsonExcerpt(j) + " is out of range");
    v = j.get<T>();
  }
  static json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const json& j, std::string& v, LoadContext& c) {
    if (!j.is_string()) c.Fail("expected a string, got " + JsonExcerpt(j));
    v = j.get<std::string>();
  }
  static json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const json& j, E& v, LoadContext& c) {
    // A string must equal a member name exactly; an unknown one fails here and never reaches the
    // number branch.
    if (j.is_string()) {
      for (auto& [value, name] : EnumNames<E>::items)
        if (j.get<std::string>() == name) {
          v = value;
          return;
        }
      c.Fail("unknown value " + JsonExcerpt(j));
    }
    // A number counts only if some listed member has that value: with members 0 and 1, 1 is
    // accepted and 2 falls through to the failure below.
    if (j.is_number_integer()) {
      for (auto& [value, name] : EnumNames<E>::items)
        if (static_cast<long long>(value) == j.get<long long>()) {
          v = value;
          return;
        }
    }
    c.Fail("unknown value " + JsonExcerpt(j));
  }
  static json Write(const E& v, WriteContext&) {
    if (const char* n = EnumName(v)) return n;
    return static_cast<long long>(v);
  }
};

namespace detail {
// The caller's array must have room for max floats. Entries beyond the JSON array's length are
// left alone, so what the caller put there serves as the default.
inline void ReadFloats(const json& j, float* out, std::size_t min, std::size_t max,
                       LoadContext& c) {
  if (!j.is_array() || j.size() < min || j.size() > max)
    c.Fail("expected an array of " + std::to_string(min) + " to " + std::to_string(max) +
           " numbers");
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) c.Fail("expected numbers, got " + JsonExcerpt(j));
    if (!FitsFloat<float>(j[i])) c.Fail("the number " + JsonExcerpt(j[i]) + " is out of range");
    out[i] = j[i].get<float>();
  }
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static void Read(const json& j, Vec2& v, LoadContext& c) {
    float f[2]{};
    detail::ReadFloats(j, f, 2, 2, c);
    v = {f[0], f[1]};
  }
  static json Write(const Vec2& v, WriteContext&) { return json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static void Read(const json& j, Vec3& v, LoadContext& c) {
    float f[3]{};
    // Two numbers are enough: [3, 4] gives z = 0 from the zeroed array.
    detail::ReadFloats(j, f, 2, 3, c);
    v = {f[0], f[1], f[2]};
  }
  static json Write(const Vec3& v, WriteContext&) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
  static void Read(const json& j, Color& v, LoadContext& c) {
    // Alpha starts at 1, so a colour of three numbers comes out opaque.
    float f[4]{1, 1, 1, 1};
    detail::ReadFloats(j, f, 3, 4, c);
    v = {f[0], f[1], f[2], f[3]};
  }
  static json Write(const Color& v, WriteContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const json& j, std::vector<T>& v, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected an array, got " + JsonExcerpt(j));
    v.clear();
    // Sized in full before any element is read: a Ref element queues a pointer to itself, and
    // growing the vector one by one would move it and leave that pointer dangling.
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], v[i], c);
  }
  static json Write(const std::vector<T>& v, WriteContext& w) {
    json a = json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Write(e, w));
    return a;
  }
};

// Writes a reference for a dump (object path) or for a copy (relative to the copied tree).
json WriteObjectRef(const GameObject* target, WriteContext& w);

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const json& j, Ref<T>& v, LoadContext& c) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    // The object form names a live object by id and is accepted only while copying; in a file a
    // reference must be a string or null.
    if (!j.is_string() && !(c.fromCopy && j.is_object()))
      c.Fail("expected an object path, got " + JsonExcerpt(j));
    Ref<T>* slot = &v;
    // Copied by value because the lambda runs after this Read has returned, when c may describe
    // another field.
    const std::string file = c.file, path = c.objectPath, field = c.field;
    c.DeferObject(j, [slot, file, path, field](GameObject* o) {
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = o;
      } else {
        // The component can only be looked up now that the object is built. This dereferences o,
        // so the resolver must pass a real object.
        T* comp = o->GetComponent<T>();
        if (!comp)
          throw ContentError(file, path, field,
                             "object " + o->Path() + " has no component of the field's type");
        *slot = comp;
      }
    });
  }
  static json Write(const Ref<T>& v, WriteContext& w) {
    // An empty reference is written as null, which Read turns back into a reset.
    T* t = v.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return WriteObjectRef(t, w);
    } else {
      // A component is written as its object's path alone; on reading, the field's type T says
      // which component to fetch.
      return WriteObjectRef(&t->Object(), w);
    }
  }
};

template <class T>
struct FieldCodec<Asset<T>> {
  static void Read(const json& j, Asset<T>& v, LoadContext& c) {
    if (j.is_null()) {
      v = {};
      return;
    }
    if (!j.is_string()) c.Fail("expected an asset path, got " + JsonExcerpt(j));
    v.path = j.get<std::string>();
    // Checked before Load, so a loader is never called from here with a name that leaves the
    // folder.
    if (ContentFiles::LeavesRoot(v.path))
      c.Fail("the asset path " + v.path + " leaves the content folder");
    // A missing store, a missing loader and a missing asset all give null, and so the same error.
    v.ptr = c.assets ? c.assets->Load<T>(v.path) : nullptr;
    if (!v.ptr) c.Fail("no asset at " + v.path);
  }
  static json Write(const Asset<T>& v, WriteContext&) {
    // Whether the field is empty is decided by the loaded asset, so a path without one is written
    // as null.
    if (!v.ptr) return nullptr;
    return v.path;
  }
};

}  // namespace ts
