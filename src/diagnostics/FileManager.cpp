/*
 * Keeps three app folders in static strings and joins paths below them. The constructor reads them
 * from the engine; the static getters go through EnsurePaths first and so work without an
 * instance. Init creates the cache and update folders, and CreateDirectory logs a failure through
 * VKLog.
 */
#include "diagnostics/FileManager.h"

#include <filesystem>
#include <system_error>

#include "diagnostics/VKLog.h"
#include "engine/core/Application.h"

namespace Velkor::Framework::Utility {

namespace fs = std::filesystem;

FileManager::FileManager() {
    LoadPaths();
}

void FileManager::LoadPaths() {
    m_cachePath = engine::Application::temporaryCachePath();
    // This build's packaged content is the content folder itself.
    m_workPath = engine::Application::streamingAssetsPath();
    m_updatePath = CombinePath(engine::Application::persistentDataPath(), kUpdateFolder);
}

void FileManager::EnsurePaths() {
    // The work path stands for all three, as LoadPaths sets them together.
    if (m_workPath.empty())
        LoadPaths();
}

void FileManager::Init() {
    CreateDirectory(m_cachePath);
    CreateDirectory(m_updatePath);
}

bool FileManager::CreateDirectory(const std::string& directory) {
    if (IsDirectoryExist(directory))
        return false;
    std::error_code error;
    // Makes missing parent folders too, and reports through `error` instead of throwing.
    fs::create_directories(directory, error);
    if (error) {
        VKLog::ErrorFormat("CreateDirectory {0} failed: {1}", directory, error.message());
        return false;
    }
    return true;
}

bool FileManager::IsDirectoryExist(const std::string& directory) {
    std::error_code error;
    // A failed query counts as "no such folder" rather than throwing.
    return !directory.empty() && fs::is_directory(directory, error);
}

std::string FileManager::GetIFSWorkPath() {
    EnsurePaths();
    return m_workPath;
}

std::string FileManager::GetIFSWorkPath(std::string_view filename) {
    return CombinePath(GetIFSWorkPath(), filename);
}

std::string FileManager::GetIFSUpdatePath() {
    EnsurePaths();
    return m_updatePath;
}

std::string FileManager::GetIFSUpdatePath(std::string_view filename) {
    return CombinePath(GetIFSUpdatePath(), filename);
}

std::string FileManager::CombinePath(std::string_view path1, std::string_view path2) {
    std::string combined(path1);
    if (!combined.empty() && combined.back() != '/')
        combined += '/';
    // Dropped even when path1 is empty: "" and "/b" give "b".
    if (!path2.empty() && path2.front() == '/')
        path2.remove_prefix(1);
    combined += path2;
    return combined;
}

}  // namespace Velkor::Framework::Utility
