// A stand-in cadcheck.so: reports the version KAV_FAKE_VERSION, or lacks
// the version function when it is not defined.
#define KAV_EXPORT extern "C" __attribute__((visibility("default")))

#ifdef KAV_FAKE_VERSION
KAV_EXPORT const char* pcDLLVersion(const char*) { return KAV_FAKE_VERSION; }
#else
KAV_EXPORT int unrelated_function() { return 42; }
#endif
