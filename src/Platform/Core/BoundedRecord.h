#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Platform {

// What the headless devices record (sounds played, haptics, SDK events, scripted input) serves
// tests and run logs; a long run keeps only the latest `limit` entries, so that play time does
// not grow the memory.
template <class T>
void AppendBounded(std::vector<T>& record, T entry, std::size_t limit) {
    if (limit == 0) return;
    if (record.size() >= limit) record.erase(record.begin(), record.begin() + (record.size() - limit + 1));
    record.push_back(std::move(entry));
}

}  // namespace Platform
