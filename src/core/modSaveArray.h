#pragma once
// One array of 32-bit integers in a binary file: the upper bound first
// (signed 32-bit, little-endian), then the array as one self-describing value
// (element type, dimensions, element count, lower bound, elements), so that
// a reader gets back exactly the array that was written.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace modSaveArray {

// A file that cannot be written or read, or does not hold a whole array.
class ArrayFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arrays the program stores hold at most a few dozen elements; a bound
// beyond this marks a damaged file.
inline constexpr int32_t kMaxUpperBound = 1 << 20;

// Writes values (indexes 0 .. size - 1) through a work file renamed over
// path, so a shorter array never leaves bytes of a longer one behind. Throws
// ArrayFileError for an empty array or a failed write (the old file stays).
void SaveArray(const std::string& path, const std::vector<int32_t>& values);

// The array stored at path; nullopt when no file exists there (nothing is
// created). Throws ArrayFileError when the file cannot be read, its bound is
// negative or oversized, or it is shorter than its bound says.
std::optional<std::vector<int32_t>> LoadArray(const std::string& path);

} // namespace modSaveArray
