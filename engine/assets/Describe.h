#pragma once
// What a component header needs for its registry entry, without the registry and the JSON
// library behind it: the builder its static Describe takes and the table of an enumeration's
// member names. Describe's body, when it names anything, goes in the component's .cpp, which
// includes engine/assets/Registry.h (see there).
namespace ts {

template <class T>
class TypeBuilder;

// Names of an enumeration's members; specialise next to the enumeration:
//   template <> struct EnumNames<Fruit> {
//     static constexpr std::array<std::pair<Fruit, const char*>, 2> items{
//         {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}}};
//   };
template <class E>
struct EnumNames;

}  // namespace ts
