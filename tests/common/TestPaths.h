#pragma once
// Where the test data, the built program and its shipped files lie. The paths
// live in one generated source, so test objects are the same in every
// checkout and the compiler cache can share them.
namespace testpaths {
const char* FixturesDir();
const char* SharedDataDir();
const char* ExePath();
const char* ShareDir();
}  // namespace testpaths

#define TIRVO_FIXTURES_DIR (::testpaths::FixturesDir())
#define TIRVO_SHARED_DATA_DIR (::testpaths::SharedDataDir())
#define TIRVO_EXE (::testpaths::ExePath())
#define TIRVO_SHARE_DIR (::testpaths::ShareDir())
