#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace Velkor::Framework::Utility {

class XmlDocumentExtension {
public:
    XmlDocumentExtension() = delete;

    // Writes the document to `path` as indented UTF-8 without a byte-order
    // mark. The file is replaced whole: the text goes to a temporary file in
    // the same folder, which then takes the file's place, so a failed write
    // leaves the old file as it was. False (logged) when nothing was written.
    static bool SaveWithoutDom(const pugi::xml_document& document, const std::string& path);
};

}  // namespace Velkor::Framework::Utility
