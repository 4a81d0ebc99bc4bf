#include "diagnostics/XmlDocumentExtension.h"

#include <stdlib.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "diagnostics/VKLog.h"

namespace Velkor::Framework::Utility {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += static_cast<size_t>(step);
    }
    return true;
}

// The bytes reach the disk before the new file takes the old one's place.
// On failure nothing is left behind and `problem` tells why.
bool WriteTemporary(const std::string& bytes, std::string& temporary, std::string& problem) {
    temporary += ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok)
        problem = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        problem = std::strerror(errno);
        ok = false;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

bool XmlDocumentExtension::SaveWithoutDom(const pugi::xml_document& document,
                                          const std::string& path) {
    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string temporary = path;
    std::string problem;
    if (!WriteTemporary(text.str(), temporary, problem)) {
        VKLog::ErrorFormat("SaveWithoutDom: cannot write {0}: {1}", path, problem);
        return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        VKLog::ErrorFormat("SaveWithoutDom: cannot replace {0}: {1}", path, error.message());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace Velkor::Framework::Utility
