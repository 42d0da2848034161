#pragma once
// The component registry: every component class declares, once, in a static Describe function
// next to the class, its authored fields, its inspectable state and its bindable operations.
// The class's header declares it with engine/assets/Describe.h (no JSON library there); the
// class's .cpp includes this header and defines it:
//
//   void StageTimer::Describe(TypeBuilder<StageTimer>& t) {
//     t.Field("time", &StageTimer::time).State("limitTime", &StageTimer::limitTime)
//      .Operation("End", &StageTimer::End);
//   }
//
// A class with nothing to describe may define it empty in its header:
// `static void Describe(TypeBuilder<Balloon>&) {}`.
// The game lists its classes in one place (registry.Add<StageTimer>("StageTimer")).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Describe.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace ts {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // An authored field: read from scene files, copied with objects, shown in dumps.
  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    Add(std::move(name), member, true);
    return *this;
  }
  // An authored field whose value must also pass `check` (a callable taking the value and
  // returning "" when it is usable, else the reason): a value that fails is a content error
  // naming the file, the object and the field.
  template <class M, class Check>
  TypeBuilder& Field(std::string name, M T::*member, Check check) {
    Add(std::move(name), member, true);
    FieldInfo& f = type_.fields.back();
    f.read = [member, check, read = std::move(f.read)](Component& c, const json& j,
                                                       LoadContext& ctx) {
      read(c, j, ctx);
      const std::string why = check(static_cast<const T&>(c).*member);
      if (!why.empty()) ctx.Fail(why);
    };
    return *this;
  }
  // The same, for a check that needs the fields read before this one: `check` takes the
  // component.
  template <class M, class Check>
  TypeBuilder& FieldCheckedWithOthers(std::string name, M T::*member, Check check) {
    Add(std::move(name), member, true);
    FieldInfo& f = type_.fields.back();
    f.read = [check, read = std::move(f.read)](Component& c, const json& j, LoadContext& ctx) {
      read(c, j, ctx);
      const std::string why = check(static_cast<const T&>(c));
      if (!why.empty()) ctx.Fail(why);
    };
    return *this;
  }
  // Inspectable state: shown in dumps only.
  template <class M>
  TypeBuilder& State(std::string name, M T::*member) {
    Add(std::move(name), member, false);
    return *this;
  }
  // Inspectable state computed by a function of the component.
  template <class F>
  TypeBuilder& StateFn(std::string name, F fn) {
    FieldInfo f;
    f.name = std::move(name);
    f.authored = false;
    f.write = [fn](const Component& c, WriteContext& w) {
      using R = std::decay_t<decltype(fn(static_cast<const T&>(c)))>;
      return FieldCodec<R>::Write(fn(static_cast<const T&>(c)), w);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }
  // A bindable operation without arguments (buttons, delayed calls by name).
  template <class R>
  TypeBuilder& Operation(std::string name, R (T::*fn)()) {
    type_.operations.push_back(
        {std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

 private:
  template <class M>
  void Add(std::string name, M T::*member, bool authored) {
    FieldInfo f;
    f.name = std::move(name);
    f.authored = authored;
    if (authored)
      f.read = [member](Component& c, const json& j, LoadContext& ctx) {
        FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
      };
    f.write = [member](const Component& c, WriteContext& w) {
      return FieldCodec<M>::Write(static_cast<const T&>(c).*member, w);
    };
    type_.fields.push_back(std::move(f));
  }
  ComponentType& type_;
};

// The per-frame hooks T overrides (FrameHook), read from the hooks' member types: a hook that T
// or a base between it and Component declares is not a member of Component itself. A hook that
// cannot be named from here (made private) counts as overridden.
template <class T>
constexpr unsigned FrameHooksOf() {
  constexpr bool start = [] {
    if constexpr (requires { &T::OnStart; })
      return !std::is_same_v<decltype(&T::OnStart), void (Component::*)()>;
    else
      return true;
  }();
  constexpr bool step = [] {
    if constexpr (requires { &T::OnPhysicsStep; })
      return !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    else
      return true;
  }();
  constexpr bool frame = [] {
    if constexpr (requires { &T::OnFrame; })
      return !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
    else
      return true;
  }();
  return (start ? kHookStart : 0u) | (step ? kHookPhysicsStep : 0u) | (frame ? kHookFrame : 0u);
}

class ComponentRegistry {
 public:
  template <class T>
  void Add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->type = typeid(T);
    type->frameHooks = FrameHooksOf<T>();
    type->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*type);
    T::Describe(builder);
    byType_[typeid(T)] = type.get();
    byName_[type->name] = type.get();
    types_.push_back(std::move(type));
  }
  const ComponentType* Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
  }
  const ComponentType* Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
  }
  const std::vector<std::unique_ptr<ComponentType>>& Types() const { return types_; }

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::map<std::type_index, const ComponentType*> byType_;
  std::map<std::string, const ComponentType*, std::less<>> byName_;
};

}  // namespace ts
