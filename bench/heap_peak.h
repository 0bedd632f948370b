#pragma once

// The most heap a piece of work holds at once, counted by the program's own operator new
// and delete: the bytes malloc set aside for each block (its usable size), from the start
// of the measurement on. One measurement at a time; blocks freed that were taken before it
// started lower the count, which can only make a peak look smaller than the work's own
// when the work frees what it did not take.
class HeapPeak {
 public:
  HeapPeak();
  ~HeapPeak();
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;

  // The highest number of bytes held above the level at the start, so far.
  double Bytes() const;
};
