#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Writes save files on a thread of its own, so that the fsyncs of a whole
// replacing write (SaveFile::Write) never hold up a frame. Every text given
// is written, whole, in the order given: a text left out for a newer one
// would let the file skip from one logged save to a state several changes
// later, and a log that ends between the two would then look like lost
// progress. Flush waits until every text given before it is on disk (or
// failed).
class SaveWriter {
public:
    // Runs on the writer thread: with true as soon as the text is whole in
    // the file's place, with false once its write failed.
    using Finished = std::function<void(bool written)>;
    // The write itself (SaveFile::Write by default): calls `placed` when the
    // new file is in place, returns whether it was written.
    using WriteFn = std::function<bool(const std::string& path, const std::string& text,
                                       const std::function<void()>& placed)>;

    explicit SaveWriter(WriteFn write = {});
    // Flushes, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Put(std::string path, std::string text, Finished finished);
    void Flush();

private:
    struct Job {
        std::string path;
        std::string text;
        Finished finished;
    };

    void run();

    WriteFn write_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::deque<Job> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started by the first Put
};
