// Placeholder; filled in with the component loader.
extern "C" int StandInVersion() { return 1; }
