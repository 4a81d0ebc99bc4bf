/*
 * Runs queued writes one at a time on a single background thread, in the order they were put. Put
 * adds a job under the mutex and wakes run, which takes the front job, releases the lock for the
 * write and reports through the job's callback.
 */
#include "core/SaveWriter.h"

#include <utility>

#include "core/SaveFile.h"

SaveWriter::SaveWriter(WriteFn write) : write_(std::move(write)) {
    if (!write_)
        write_ = [](const std::string& path, const std::string& text,
                    const std::function<void()>& placed) {
            return SaveFile(path).Write(text, placed);
        };
}

SaveWriter::~SaveWriter() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SaveWriter::Put(std::string path, std::string text, Finished finished) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(path), std::move(text), std::move(finished)});
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty())
            return;  // stopping, and nothing left
        Job job = std::move(pending_.front());
        pending_.pop_front();
        // Set before the lock is released; otherwise Flush could see an empty queue and return
        // while the last job is still being written.
        writing_ = true;
        lock.unlock();
        bool told = false;
        const auto placed = [&] {
            told = true;
            if (job.finished)
                job.finished(true);
        };
        // told keeps a write that placed its file but still returned false from reporting twice.
        if (!write_(job.path, job.text, placed) && !told && job.finished)
            job.finished(false);
        lock.lock();
        writing_ = false;
        if (pending_.empty())
            idle_.notify_all();
    }
}
