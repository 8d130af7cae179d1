#include "engine/data/plain_json_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/json_document.h"
#include "engine/read_file.h"
#include "tests/support/json_event_recording.h"

namespace zarvolt::engine {
namespace {

std::vector<std::string> plainCalls(std::string_view text, bool& read) {
    test::JsonEventRecording recording;
    read = PlainJsonReader(text, recording).read();
    return recording.calls;
}

std::vector<std::string> fullCalls(std::string_view text) {
    test::JsonEventRecording recording;
    nlohmann::json::sax_parse(text, &recording);
    return recording.calls;
}

void expectSameAsTheFullReader(std::string_view text) {
    bool read = false;
    const std::vector<std::string> plain = plainCalls(text, read);
    EXPECT_TRUE(read) << text;
    EXPECT_EQ(plain, fullCalls(text)) << text;
}

// What the app's files hold, each read as the full reader reads it.
const char* const kPlainTexts[] = {
    "{}",
    "[]",
    " \t\r\n[ ] \n",
    "null",
    "true",
    R"("text")",
    R"({"objects": [{"name": "A", "active": false, "children": [], "components": [{}]}]})",
    R"([[[[1]], []], {"a": {"b": {"c": null}}}, [true, false]])",
    R"({"same": 1, "same": 2})",
    R"({"": ""})",
    // Whole numbers: zero and up are unsigned, below zero signed, both at their limits.
    "[0, -0, 7, -7, 9223372036854775807, 9223372036854775808, 18446744073709551615]",
    "[-9223372036854775808]",
    // Others keep their digits as written.
    ("[0.5, -0.25, 1.0, 1e3, 1E3, 1e+3, 1e-3, 2.5E-10, 0.1, 0.30000000000000004, "
     "1.7976931348623157e308]"),
    R"(["tab\tnew line\nquote\" backslash\\ slash\/ \b\f\r", "a\"", "\\"])",
    // DEL is a character like any other to JSON.
    "{\"key with \\\"quotes\\\"\": \"DEL \x7f\"}",
};

TEST(PlainJsonReader, GivesTheFullReadersCallsForTheAppsPlainJson) {
    for (const char* text : kPlainTexts) {
        expectSameAsTheFullReader(text);
    }
}

// What it leaves to the full reader: valid JSON it does not decode, and every error, which the full
// reader words.
const char* const kLeftToTheFullReader[] = {
    R"("\u00e9")",
    "\"caf\xc3\xa9\"",
    "\xef\xbb\xbf{}",
    "18446744073709551616",
    "-9223372036854775809",
    "1e999",
    "",
    "   ",
    "{",
    "[1,]",
    "[,1]",
    "[1 2]",
    R"({"a" 1})",
    R"({"a": 1,})",
    "{1: 2}",
    "[01]",
    "[1.]",
    "[.5]",
    "[1e]",
    "[-]",
    "[+1]",
    "tru",
    "nul",
    "[true]x",
    "{} {}",
    "\"open",
    "\"bad escape \\x\"",
    "\"control \x01 character\"",
    "[1] // comment",
};

TEST(PlainJsonReader, LeavesWhatItDoesNotDecodeAndEveryErrorToTheFullReader) {
    for (const char* text : kLeftToTheFullReader) {
        bool read = true;
        plainCalls(text, read);
        EXPECT_FALSE(read) << text;
    }
}

// A document reads the same whichever reader took it: the full one decodes what the plain one
// leaves, and words the errors.
TEST(PlainJsonReader, LeavesDocumentsAsTheFullReaderReadsThem) {
    const auto accented = JsonDocument::parse(R"(["caf\u00e9", "caf)"
                                              "\xc3\xa9\", 18446744073709551616]");
    ASSERT_TRUE(accented) << accented.error();
    std::vector<JsonValue> entries;
    for (const JsonValue entry : accented->root()) {
        entries.push_back(entry);
    }
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].asString(), "caf\xc3\xa9");
    EXPECT_EQ(entries[1].asString(), "caf\xc3\xa9");
    EXPECT_EQ(entries[2].kind(), JsonValue::Kind::Float);

    const auto cut = JsonDocument::parse(R"({"objects": [)");
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error(),
              "parse error at line 1, column 14: syntax error while parsing value - unexpected end "
              "of input; expected '[', '{', or a literal");
}

// The gain holds only while the app's own files stay plain: each is read by the plain reader,
// with the calls the full reader makes.
TEST(PlainJsonReader, ReadsEveryJsonFileOfTheAssets) {
    const char* assets = std::getenv("ZARVOLT_ASSETS");
    ASSERT_NE(assets, nullptr);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const Result<std::string> text = readFileText(entry.path());
        ASSERT_TRUE(text) << text.error();
        bool read = false;
        const std::vector<std::string> plain = plainCalls(*text, read);
        EXPECT_TRUE(read) << entry.path();
        EXPECT_EQ(plain, fullCalls(*text)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

// Nesting is not bounded by the reader's stack.
TEST(PlainJsonReader, ReadsDeepNestingWithoutRecursion) {
    constexpr int kDepth = 200000;
    const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
    bool read = false;
    EXPECT_EQ(plainCalls(deep, read).size(), 2u * kDepth);
    EXPECT_TRUE(read);
}

}  // namespace
}  // namespace zarvolt::engine
