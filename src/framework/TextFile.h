#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Whole-file text helpers for the files the game writes (UTF-8).

// The file's text without a leading UTF-8 byte-order mark; nullopt when the
// file does not exist or cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// What a whole-file read found. Only Read holds text; a file that exists but
// could not be read (IoError: EIO, EMFILE, ENOMEM, a folder in its place...)
// says nothing about its contents and must be kept as it is.
struct TextFileRead {
    enum class Status { Read, Missing, IoError, TooLarge };
    Status status = Status::Missing;
    std::string text;  // without the byte-order mark
    int error = 0;     // errno of an IoError
};

// Reads the file whole, retrying calls interrupted by a signal; a file longer
// than maxBytes is not read (TooLarge).
TextFileRead ReadTextFileWhole(const std::string& path, std::size_t maxBytes);

// The system calls the reads go through, replaceable so that tests can make
// them fail as a phone's storage does. nullptr restores the real ones.
struct TextFileCalls {
    int (*open)(const char* path, int flags);
    ssize_t (*read)(int fd, void* buffer, std::size_t size);
};
void SetTextFileCallsForTest(const TextFileCalls* calls);

// Replaces the file at path with text, optionally led by a byte-order mark.
// The text goes to a temporary file in the same folder, is flushed to disk
// and then renamed over the old file, so readers see either the old or the
// new file whole, never a torn one. False (logged) when anything fails; the
// old file is then untouched.
// `placed`, when given, runs as soon as the new file has taken the old one's
// place, before the folder is synced (which cannot fail the write).
bool WriteTextFileAtomic(const std::string& path, const std::string& text, bool withBom,
                         const std::function<void()>& placed = {});

// Removes the temporary files WriteTextFileAtomic leaves beside path when
// the process dies in the middle of a write; returns how many. Call it
// before the first write, at a time no other write of the file is under way
// (one process owns a data folder). Failures are logged, never fatal.
int RemoveLeftoverTemporaries(const std::string& path);
