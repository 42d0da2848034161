#pragma once
// C++20 pieces that an older standard library still lacks: libc++ 13 (the browser build's) has
// coroutines only as <experimental/coroutine> and no std::bit_cast. Code that needs them takes
// these names, which are the standard ones wherever the library has them.
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace ts::corostd {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace ts::corostd
#else
#include <experimental/coroutine>
namespace ts::corostd {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace ts::corostd
#endif

#if __has_include(<bit>)
#include <bit>
#endif

namespace ts {

template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
#endif
}

}  // namespace ts
