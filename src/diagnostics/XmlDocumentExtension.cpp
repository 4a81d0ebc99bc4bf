/*
 * Serialises a pugixml document in memory first, then hands the finished text to
 * WriteTextFileAtomic, so the target is not touched while the document is being turned into text.
 */
#include "diagnostics/XmlDocumentExtension.h"

#include <pugixml.hpp>

#include <sstream>

#include "diagnostics/VKLog.h"
#include "framework/TextFile.h"

namespace Velkor::Framework::Utility {

bool XmlDocumentExtension::SaveWithoutDom(const pugi::xml_document& document,
                                          const std::string& path) {
    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    // False asks for no byte-order mark.
    if (!WriteTextFileAtomic(path, text.str(), false)) {
        VKLog::ErrorFormat("SaveWithoutDom: cannot write {0}", path);
        return false;
    }
    return true;
}

}  // namespace Velkor::Framework::Utility
