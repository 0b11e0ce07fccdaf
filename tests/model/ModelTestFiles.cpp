/*
 * Implements the shared test helpers. Fixtures are looked up under the source tree, scratch files
 * are written to the model output folder, and XML text is parsed by ParseAsLoader.
 */
#include "ModelTestFiles.h"
#include "ParseAsLoader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "SharedPaths.h"

std::filesystem::path ModelFixture(const std::string& name)
{
    return testpaths::sourceDir() / "tests" / "fixtures" / "model" / name;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = testpaths::outputDir("model") / name;
    // Binary mode writes the bytes without newline translation, and trunc replaces an earlier file
    // of the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::unique_ptr<pugi::xml_document> ParseXmlText(const std::string& text)
{
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = ParseAsLoader(*document, text);
    EXPECT_TRUE(result) << result.description() << " in: " << text;
    return document;
}
