#pragma once

#include <string>
#include <string_view>

#include "framework/TSingleton.h"

namespace Velkor::Framework::Utility {

// The app's standard folders, and path joining. The paths are read from the
// engine when the first instance is made (again after Dispose):
//   m_cachePath   the temporary cache folder;
//   m_workPath    the packaged content (read-only; read its files through
//                 the web request service, as the app package may not be a
//                 plain folder);
//   m_updatePath  the persistent data folder + "/RuntimeAssets/UpdateAssets".
// Main thread only.
class FileManager : public TSingleton<FileManager> {
public:
    static constexpr const char* kUpdateFolder = "RuntimeAssets/UpdateAssets";

    FileManager();
    ~FileManager() override = default;

    // Creates the cache and update folders when they do not exist.
    void Init();

    // False when the folder exists (or cannot be made, logged); true when made.
    static bool CreateDirectory(const std::string& directory);
    static bool IsDirectoryExist(const std::string& directory);

    static std::string GetIFSWorkPath();
    static std::string GetIFSWorkPath(std::string_view filename);
    static std::string GetIFSUpdatePath();
    static std::string GetIFSUpdatePath(std::string_view filename);

    // One "/" between the parts: added after a non-empty path1 that lacks
    // it, and one leading "/" of path2 dropped ("a/" + "//b" is "a//b").
    static std::string CombinePath(std::string_view path1, std::string_view path2);

    inline static std::string m_cachePath;
    inline static std::string m_workPath;
    inline static std::string m_updatePath;

private:
    static void LoadPaths();
    // Before the first instance, the static operations still find the folders.
    static void EnsurePaths();
};

}  // namespace Velkor::Framework::Utility
