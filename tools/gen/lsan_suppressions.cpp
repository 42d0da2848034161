// Linked into the generator and its tests. Under a leak-checking build
// (AddressSanitizer), Fontconfig's process-lifetime caches would be reported
// as leaks and fail the content step; they are Fontconfig's, not ours, so
// only they are suppressed. In ordinary builds nothing calls this.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
