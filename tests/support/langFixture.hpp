#pragma once
// A private assets folder for one test: the language resource written by the test, found by the
// game exactly as it finds the real one.

#include "game/content/gameResources.hpp"
#include "game/language/xmlReader.hpp"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

// A build that does not link pugixml reads no XML at all; the tests of reading then have nothing
// to test and say so.
#define SKIP_UNLESS_THE_BUILD_READS_XML()                                                                    \
    if (!game::XmlReader::standard().available()) GTEST_SKIP() << "this build does not link pugixml"

namespace audioLangTest {

class ResourceFolder {
  public:
    ResourceFolder()
        : root_(std::filesystem::temp_directory_path() / ("hopline-lang-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "language");
        game::GameResources::setRootOverride(root_);
    }
    ~ResourceFolder() {
        game::GameResources::setRootOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    void writeLang(std::string_view text) const {
        std::ofstream(root_ / "language" / "lang.xml", std::ios::binary | std::ios::trunc) << text;
    }

  private:
    std::filesystem::path root_;
};

} // namespace audioLangTest
