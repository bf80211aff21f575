// A second source compiled beside RawForms.cpp: functions named and typed as
// its doors are, which must not pass as them.
#include <unistd.h>

#include <string>

namespace rawforms {

namespace {
[[gnu::used, gnu::noinline]] bool HiddenDoor(const std::string& p)
{
    return ::unlink(p.c_str()) == 0;
}
}

} // namespace rawforms
