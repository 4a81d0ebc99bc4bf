/*
 * Saves small pugixml documents with SaveWithoutDom, then checks the returned flag, the bytes on
 * disk and what else is left in the folder. Counting the folder's entries shows that no stray file
 * stays behind, whether the save succeeds or fails.
 */
#include "diagnostics/XmlDocumentExtension.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "tests/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using Velkor::Framework::Utility::XmlDocumentExtension;

TEST(XmlDocumentExtension, SavesIndentedUtf8WithoutAByteOrderMark) {
    platform_test::TempFolder folder;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("defines");
    pugi::xml_node define = root.append_child("define");
    define.append_attribute("name") = "名字";
    define.append_attribute("value") = "true";

    ASSERT_TRUE(XmlDocumentExtension::SaveWithoutDom(document, folder.file("out.xml")));

    const std::string bytes = folder.read("out.xml");
    // rfind with position 0 matches only at the very start. A byte-order mark would push the
    // declaration to offset 3 and fail this.
    EXPECT_NE(bytes.rfind("<?xml", 0), std::string::npos) << "no byte-order mark first";
    EXPECT_NE(bytes.find("<defines>\n  <define name=\"名字\" value=\"true\" />\n</defines>"),
              std::string::npos)
        << bytes;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";
}

TEST(XmlDocumentExtension, AFailedSaveIsReportedAndLeavesNothingBehind) {
    platform_test::TempFolder folder;
    // Occupies the name of the second target. Its inner folder shows afterwards that the failed
    // save removed nothing.
    std::filesystem::create_directories(folder.path() / "taken" / "inside");
    pugi::xml_document document;
    document.append_child("new");
    testing_support::LogCapture log;

    // The parent folder does not exist. The count of one entry at the end also proves that the
    // save did not create it.
    EXPECT_FALSE(XmlDocumentExtension::SaveWithoutDom(document, folder.file("missing/out.xml")));
    EXPECT_TRUE(log.contains("SaveWithoutDom: cannot write"));
    // A folder in the file's place cannot be replaced.
    log.clear();
    EXPECT_FALSE(XmlDocumentExtension::SaveWithoutDom(document, folder.file("taken")));
    EXPECT_TRUE(log.contains("SaveWithoutDom: cannot write"));

    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken" / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";
}

}  // namespace
