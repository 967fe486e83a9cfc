// What the memory benchmarks measure of their own process: live and peak heap bytes, counted by
// a replaced global operator new/delete (MemoryCounters.cpp, linked only into the programs that
// compare memory), and the resident set from /proc. Also the size of the generated drawing.
#ifndef M726_BENCH_MEMORYCOUNTERS_H_
#define M726_BENCH_MEMORYCOUNTERS_H_

namespace bench {

// Heap bytes live now, and the most that were live since the last RestartPeakHeap.
long long LiveHeapBytes();
long long PeakHeapBytes();
// The peak starts again from what is live now.
void RestartPeakHeap();

// Starts the peak resident set (VmHWM) again from the resident set of now.
void ResetPeakResident();
// A field of /proc/self/status that is given in kB ("VmRSS", "VmHWM"), in bytes; 0 when absent.
double StatusBytes(const char* field);

// The number of entities of the generated drawing: M726_BENCH_ENTITIES, else one million.
int BenchEntityCount();

}  // namespace bench

#endif  // M726_BENCH_MEMORYCOUNTERS_H_
