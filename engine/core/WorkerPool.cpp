#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <system_error>

namespace engine {

WorkerPool::WorkerPool(int threads) {
    const int workers = std::max(1, threads) - 1;
    workers_.reserve(static_cast<size_t>(workers));
    for (int i = 0; i < workers; ++i) {
        try {
            workers_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break;  // the system gives no more threads: the pool works with those it has
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int WorkerPool::Available(int cap) {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware, 1, std::max(1, cap));
}

void WorkerPool::Run(int parts, void (*call)(void*, int), void* context) {
    if (parts <= 0) return;
    if (workers_.empty() || parts == 1) {
        for (int i = 0; i < parts; ++i) call(context, i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        call_ = call;
        context_ = context;
        parts_ = parts;
        next_.store(0, std::memory_order_relaxed);
        remaining_.store(parts, std::memory_order_relaxed);
        ++job_;
    }
    wake_.notify_all();
    Work();
    // The workers are finishing their last parts: wait a moment before sleeping on it.
    for (int spin = 0; spin < 4000 && remaining_.load(std::memory_order_acquire) != 0; ++spin)
        std::this_thread::yield();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return remaining_.load(std::memory_order_acquire) == 0 && inside_ == 0; });
}

void WorkerPool::Work() {
    for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < parts_;) {
        call_(context_, i);
        remaining_.fetch_sub(1, std::memory_order_acq_rel);
    }
}

void WorkerPool::Serve() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return closing_ || job_ != seen; });
        if (closing_) return;
        seen = job_;
        // A job whose parts are all done is over (its caller may be returning): nothing to take.
        if (remaining_.load(std::memory_order_acquire) == 0) continue;
        ++inside_;
        lock.unlock();
        Work();
        lock.lock();
        if (--inside_ == 0 && remaining_.load(std::memory_order_acquire) == 0) done_.notify_one();
    }
}

}  // namespace engine
