#pragma once
// Memory that the window's thread is about to fill in one go (a view's block
// of 8 bytes a row, which doubles as the rows grow): every page a process
// writes for the first time costs a fault, and a block moved to a larger
// place costs one again for each of its pages, tens of microseconds each on
// a virtual machine, so a view of two million rows stopped the window for a
// third of a second at each doubling. The memory is taken here first, on
// huge pages, written beside the window, and given back to the allocator,
// which keeps it for the views' blocks (it then neither moves them nor hands
// the pages back to the system). A block of 32 MB or more the heap cannot
// place in a free piece comes from fresh pages, so the memory ready must
// hold the largest block in one piece beside the smaller ones.
#include <cstddef>

namespace platform {

// At least `bytes` of written memory free in the window thread's heap; on a
// helper thread while a run holds a window (false when its stop was asked
// meanwhile), else in place. Memory ready from before costs a pass over it.
bool ReadyHeap(size_t bytes);

} // namespace platform
