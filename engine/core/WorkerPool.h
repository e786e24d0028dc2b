#pragma once
// A few worker threads for loops whose parts are independent (one range of a crowd's members each).
//
// The workers are started once, with the pool, and wait parked between jobs; a job hands out its parts
// one at a time to the workers and to the calling thread, which works too and returns when every part
// is done. Running a job allocates nothing. Parts run in any order and at the same time, so each must
// write only its own data; a caller that wants results in a fixed order keeps one output per part and
// reads them in part order afterwards, which makes the result the same whatever the number of threads.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // `threads` counts the calling thread: a pool of 1 starts no worker and runs every part in the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // The machine's hardware threads, at most `cap`, at least 1.
    static int Available(int cap);

    // Calls part(i) for every i in [0, parts), spread over the threads; returns when all have returned.
    template <class F>
    void Run(int parts, F& part) {
        Run(
            parts, [](void* f, int i) { (*static_cast<F*>(f))(i); }, &part);
    }

private:
    void Run(int parts, void (*call)(void*, int), void* context);
    void Work();   // takes parts of the current job until none is left
    void Serve();  // a worker's life

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job was posted, or the pool is closing
    std::condition_variable done_;  // the last part of a job finished and no worker is inside it
    // The current job; posted under the mutex while no worker is inside the previous one.
    void (*call_)(void*, int) = nullptr;
    void* context_ = nullptr;
    int parts_ = 0;
    std::atomic<int> next_{0};       // the next part to hand out
    std::atomic<int> remaining_{0};  // parts not finished yet
    uint64_t job_ = 0;               // counts the jobs posted, so a worker takes each one once
    int inside_ = 0;                 // workers between taking a job and leaving it (under the mutex)
    bool closing_ = false;
};

}  // namespace engine
