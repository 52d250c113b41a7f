#include "physics/pair_parts.h"

#include <cmath>

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

size_t PairSplitRow(size_t n) {
    // Rows [0, s) hold s·n − s²/2 pairs: half of n²/2 when s = n·(1 − 1/√2).
    const double balanced = double(n) * (1 - std::sqrt(0.5));
    return size_t(balanced) / 4 * 4;
}

#ifdef __EMSCRIPTEN__

void SetPairPartsThreaded(bool) {}

// The page runs on one thread: the parts run one after the other.
void RunPairParts(const std::function<void(int)>& part) {
    part(0);
    part(1);
}

#else

namespace {

// One helper thread, started on first use and kept: starting a thread for every
// force evaluation would cost more than the parts of a world of a thousand bodies.
class PartWorker {
public:
    ~PartWorker() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void Run(const std::function<void(int)>& part) {
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &part;
        }
        wake_.notify_one();
        part(0);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return job_ == nullptr; });
    }

private:
    void Loop() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || job_ != nullptr; });
            if (stop_) return;
            const std::function<void(int)>* job = job_;
            lock.unlock();
            (*job)(1);
            lock.lock();
            job_ = nullptr;
            done_.notify_one();
        }
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    bool stop_ = false;
};

bool TwoCores() {
    static const bool two = std::thread::hardware_concurrency() >= 2;
    return two;
}

bool g_threaded = true;

}  // namespace

void SetPairPartsThreaded(bool threaded) { g_threaded = threaded; }

void RunPairParts(const std::function<void(int)>& part) {
    if (!g_threaded || !TwoCores()) {
        part(0);
        part(1);
        return;
    }
    static PartWorker worker;
    worker.Run(part);
}

#endif
