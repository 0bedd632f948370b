/*
 * Replaces the program's global new and delete so that, while a HeapPeak exists, each block's
 * usable size is added to a running total and taken off again when it is freed. The highest total
 * seen is kept as the peak. The counters are shared by the whole process and are atomic, so
 * allocations of all threads count.
 */
#include "heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> held{0};
std::atomic<long long> peak{0};

void Took(void* block) {
  if (!counting.load(std::memory_order_relaxed)) return;
  long long now = held.fetch_add(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed) +
                  static_cast<long long>(malloc_usable_size(block));
  // A failed exchange loads the current peak into before, so the loop ends as soon as another
  // thread has stored a higher one.
  long long before = peak.load(std::memory_order_relaxed);
  while (now > before && !peak.compare_exchange_weak(before, now, std::memory_order_relaxed)) {
  }
}

void Gave(void* block) {
  if (block == nullptr || !counting.load(std::memory_order_relaxed)) return;
  held.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
}

}  // namespace

// The other forms of new and delete (arrays, nothrow, sized) end in these two.
void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  Took(block);
  return block;
}

void operator delete(void* block) noexcept {
  // The block's size can only be asked for while it is still allocated, so this comes before free.
  Gave(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

HeapPeak::HeapPeak() {
  held.store(0);
  peak.store(0);
  counting.store(true);
}

HeapPeak::~HeapPeak() { counting.store(false); }

double HeapPeak::Bytes() const { return static_cast<double>(peak.load()); }
