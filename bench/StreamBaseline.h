#pragma once
// The plain baseline of a whole-list pass: the list streamed once in blocks,
// each row touched.
#include "Handled.h"

#include "core/TipListStream.h"

#include <benchmark/benchmark.h>

#include <string>

inline void StreamListOnce(benchmark::State& state, const std::string& list)
{
    for (auto _ : state) {
        int64_t sum = 0, rows = 0;
        TipListStream::ReadBlocks(list, [&](const TippSatz* r, int64_t n, int64_t) {
            for (int64_t k = 0; k < n; ++k)
                sum += r[k].Zahlen[0];
            rows += n;
            return true;
        });
        benchmark::DoNotOptimize(sum);
        if (!Handled(state, "rows streamed", rows, kAlleReihen))
            break;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kAlleReihen);
}

// The plain baseline of a pass that writes a list: the list copied once.
inline void CopyListOnce(benchmark::State& state, const std::string& source, const std::string& target)
{
    for (auto _ : state) {
        const int64_t n = TipListStream::CopyRows(source, target, [](TippSatz&, int64_t) { return true; });
        benchmark::DoNotOptimize(n);
        if (!Handled(state, "rows copied", n, kAlleReihen))
            break;
    }
}
