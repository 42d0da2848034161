// Loads a shared library and runs its SDL_main as SDL's Android activity does:
// sdl_main_loader LIBRARY [ARGS...] runs SDL_main with LIBRARY standing as argv[0].
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sdl_main_loader LIBRARY [ARGS...]\n");
    return 100;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "sdl_main_loader: %s\n", dlerror());
    return 101;
  }
  using Entry = int (*)(int, char**);
  auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
  if (!entry) {
    std::fprintf(stderr, "sdl_main_loader: no SDL_main in %s\n", argv[1]);
    return 102;
  }
  const int code = entry(argc - 1, argv + 1);
  dlclose(library);
  return code;
}
