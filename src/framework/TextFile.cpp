#include "framework/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnostics/VKLog.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Reads errno, so it must be called before another system call can change it.
std::string errorText() {
    return std::strerror(errno);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may take only part of the data: if 4 of 10 bytes are taken, the loop goes on with
        // the other 6. An interrupted call is repeated.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The rename is only durable once the folder entry itself is on disk.
void syncFolder(const std::string& folder) {
    // Failures are ignored here, since the file has already been replaced.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A replaced file keeps its permissions; a new one is readable by all.
mode_t modeFor(const std::string& path) {
    struct stat st {};
    // The mask drops the file type bits and keeps the permission bits.
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    return 0644;
}

}  // namespace

namespace {

int realOpen(const char* path, int flags) {
    return ::open(path, flags);
}
ssize_t realRead(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

constexpr TextFileCalls kRealCalls{realOpen, realRead};
const TextFileCalls* g_calls = &kRealCalls;

TextFileRead ioError(int error) {
    TextFileRead result;
    result.status = TextFileRead::Status::IoError;
    result.error = error;
    return result;
}

}  // namespace

void SetTextFileCallsForTest(const TextFileCalls* calls) {
    g_calls = calls != nullptr ? calls : &kRealCalls;
}

TextFileRead ReadTextFileWhole(const std::string& path, std::size_t maxBytes) {
    int fd = -1;
    do {
        fd = g_calls->open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? TextFileRead{} : ioError(errno);
    TextFileRead result;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) > maxBytes + kBom.size()) {
        ::close(fd);
        result.status = TextFileRead::Status::TooLarge;
        return result;
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        ssize_t n = g_calls->read(fd, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return ioError(error);
        }
        result.text.append(buffer.data(), static_cast<std::size_t>(n));
        // A file that grows while it is read is no smaller for that.
        if (result.text.size() > maxBytes + kBom.size()) {
            ::close(fd);
            return {TextFileRead::Status::TooLarge, {}, 0};
        }
    }
    ::close(fd);
    if (std::string_view(result.text).substr(0, kBom.size()) == kBom)
        result.text.erase(0, kBom.size());
    result.status = TextFileRead::Status::Read;
    return result;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    TextFileRead read = ReadTextFileWhole(path, std::string().max_size() / 2);
    if (read.status != TextFileRead::Status::Read)
        return std::nullopt;
    return std::move(read.text);
}

// Shared by the writer and the clean-up, which must agree on it.
constexpr std::string_view kTempSuffix = ".tmp-";

bool WriteTextFileAtomic(const std::string& path, const std::string& text, bool withBom,
                         const std::function<void()>& placed) {
    std::string temp = path + std::string(kTempSuffix) + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        VKLog::ErrorFormat("cannot create a temporary file beside {0}: {1}", path, errorText());
        return false;
    }
    bool ok = ::fchmod(fd, modeFor(path)) == 0;
    ok = ok && (!withBom || writeAll(fd, kBom)) && writeAll(fd, text) && ::fsync(fd) == 0;
    std::string why = ok ? std::string() : errorText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errorText();
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = errorText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        VKLog::ErrorFormat("cannot write {0}: {1}", path, why);
        return false;
    }
    if (placed)
        placed();
    syncFolder(folderOf(path));
    return true;
}

int RemoveLeftoverTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + std::string(kTempSuffix);
    // mkstemp's six letters after the prefix, nothing else.
    constexpr std::size_t kRandomLetters = 6;
    std::error_code error;
    // If the folder cannot be opened, error is set, the loop does not run and the result is 0.
    fs::directory_iterator entries(file.has_parent_path() ? file.parent_path() : ".", error);
    int removed = 0;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        // For "save.xml" the prefix "save.xml.tmp-" has 13 characters, so only names of 19 that
        // begin with it match.
        if (name.size() != prefix.size() + kRandomLetters ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code removeError;
        // False without an error means the file was already gone; it is neither counted nor
        // logged.
        if (fs::remove(entries->path(), removeError)) {
            ++removed;
        } else if (removeError) {
            VKLog::WarnFormat("cannot remove the leftover {0}: {1}", entries->path().string(),
                              removeError.message());
        }
    }
    if (removed > 0)
        VKLog::WarnFormat("removed {0} unfinished write(s) of {1} left by an earlier run", removed,
                          path);
    return removed;
}
