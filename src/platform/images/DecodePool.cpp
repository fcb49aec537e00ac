/*
 * Runs image loads on worker threads that take tasks from one queue in the order they were asked
 * for. A caller gets a future at once, and the worker that runs the task fills it. The workers
 * start with the first request rather than with the pool, and changing their number stops the old
 * ones first. One mutex guards the queue, the threads, their wanted number and the stop flag, and
 * it is released while a picture loads.
 */
#include "platform/images/DecodePool.h"

#include "platform/crash/Crash.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace larkmead::images {

namespace {

constexpr int kMostThreads = 8;

int DefaultThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 16 cores give 8 threads and 4 give 3; an unknown core count is reported as 0 and gives none.
    return std::clamp(cores - 1, 0, kMostThreads);
}

class Pool {
public:
    // A std::thread destroyed while still joinable ends the process, so the workers are joined
    // here.
    ~Pool() { Resize(0); }

    std::future<std::optional<Bitmap>> Submit(const std::string& name) {
        std::packaged_task<std::optional<Bitmap>()> task([name] { return Load(name); });
        std::future<std::optional<Bitmap>> result = task.get_future();
        std::unique_lock lock(mLock);
        if (mCount == 0) {
            // Loading under the lock would hold up other callers for the whole decode.
            lock.unlock();
            task();
            return result;
        }
        while (static_cast<int>(mThreads.size()) < mCount)
            mThreads.emplace_back([this] { Work(); });
        mTasks.push_back(std::move(task));
        lock.unlock();
        mWork.notify_one();
        return result;
    }

    int GetCount() {
        const std::lock_guard lock(mLock);
        return mCount;
    }

    void Resize(int count) {
        std::vector<std::thread> threads;
        {
            const std::lock_guard lock(mLock);
            mStopping = true;
            // The threads are moved out so that they can be joined without the lock, which a
            // worker needs in order to finish.
            threads = std::move(mThreads);
            mThreads.clear();
        }
        mWork.notify_all();
        for (std::thread& thread : threads)
            thread.join();
        const std::lock_guard lock(mLock);
        mStopping = false;
        mCount = std::max(count, 0);
    }

private:
    void Work() {
        crash::PrepareThread();
        std::unique_lock lock(mLock);
        while (true) {
            mWork.wait(lock, [this] { return mStopping || !mTasks.empty(); });
            // What was asked for before a stop is still loaded.
            if (mTasks.empty())
                return;
            std::packaged_task<std::optional<Bitmap>()> task = std::move(mTasks.front());
            mTasks.pop_front();
            lock.unlock();
            // An exception thrown by the load ends up in the future and does not leave the worker.
            task();
            lock.lock();
        }
    }

    std::mutex mLock;
    std::condition_variable mWork;
    std::deque<std::packaged_task<std::optional<Bitmap>()>> mTasks;
    std::vector<std::thread> mThreads;
    int mCount = DefaultThreadCount();
    bool mStopping = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

std::future<std::optional<Bitmap>> LoadAsync(const std::string& name) {
    return ThePool().Submit(name);
}

int GetLoadThreads() {
    return ThePool().GetCount();
}

std::size_t GetLoadWindow() {
    constexpr std::size_t kPicturesPerThread = 4;
    // 8 threads give 32; loading on the caller's thread counts as one and gives 4.
    return kPicturesPerThread * static_cast<std::size_t>(std::max(GetLoadThreads(), 1));
}

void SetLoadThreads(int count) {
    ThePool().Resize(count);
}

} // namespace larkmead::images
