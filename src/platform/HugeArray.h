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
        constexpr size_t kHuge = size_t{2} << 20;
        // under one huge page a plain block: two megabytes for a short text
        // would cost more than the text
        const bool huge = n * sizeof(T) >= kHuge;
        const size_t bytes = huge ? (n * sizeof(T) + kHuge - 1) / kHuge * kHuge : n * sizeof(T);
        void* p = huge ? std::aligned_alloc(kHuge, bytes) : std::malloc(bytes);
        if (!p)
            throw std::bad_alloc();
        if (huge)
            ::madvise(p, bytes, MADV_HUGEPAGE);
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
    T* data() { return p_; }
    const T* data() const { return p_; }
    T& operator[](size_t i) { return p_[i]; }
    const T& operator[](size_t i) const { return p_[i]; }

private:
    T* p_ = nullptr;
    size_t n_ = 0, cap_ = 0;
};
