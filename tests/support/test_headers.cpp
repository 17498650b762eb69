// The target the test programs' precompiled headers are built for
// (tests/CMakeLists.txt): it has no code of its own.
