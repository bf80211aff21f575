#pragma once
// A large array of plain records, left uninitialised, on huge pages where
// the system allows it: a whole list held in memory then costs a few dozen
// page faults in place of twelve thousand.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <utility>

// A block of at least `bytes` (rounded up to what it holds), on huge pages
// from one huge page on; under that a plain block: two megabytes for a
// short text would cost more than the text. Freed with std::free; throws
// std::bad_alloc when the memory is not there.
inline void* HugeBlock(size_t& bytes)
{
    constexpr size_t kHuge = size_t{2} << 20;
    const bool huge = bytes >= kHuge;
    if (huge)
        bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = huge ? std::aligned_alloc(kHuge, bytes) : std::malloc(bytes == 0 ? 1 : bytes);
    if (!p)
        throw std::bad_alloc();
    if (huge)
        ::madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

// For a std::vector that grows to many megabytes: each page it first
// writes costs a fault, and huge pages take a five-hundredth of them.
template <typename T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        size_t bytes = n * sizeof(T);
        return static_cast<T*>(HugeBlock(bytes));
    }
    void deallocate(T* p, size_t) noexcept { std::free(p); }
    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
class HugeArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    HugeArray() = default;
    explicit HugeArray(size_t n) { Resize(n); }
    ~HugeArray() { std::free(p_); }
    HugeArray(const HugeArray&) = delete;
    HugeArray& operator=(const HugeArray&) = delete;

    // Drops the contents; throws std::bad_alloc when the memory is not there.
    void Resize(size_t n)
    {
        if (n <= cap_) {
            n_ = n;
            return;
        }
        size_t bytes = n * sizeof(T);
        void* p = HugeBlock(bytes);
        std::free(p_);
        p_ = static_cast<T*>(p);
        n_ = n;
        cap_ = bytes / sizeof(T);
    }
    void Swap(HugeArray& o) noexcept
    {
        std::swap(p_, o.p_);
        std::swap(n_, o.n_);
        std::swap(cap_, o.cap_);
    }
    size_t size() const { return n_; }
    size_t capacity() const { return cap_; }
    T* data() { return p_; }
    const T* data() const { return p_; }
    T& operator[](size_t i) { return p_[i]; }
    const T& operator[](size_t i) const { return p_[i]; }

private:
    T* p_ = nullptr;
    size_t n_ = 0, cap_ = 0;
};
