/*
 * Checks how an XML document becomes a table of texts in one language and how lookups read it. The
 * first row's attributes settle which columns are languages and which are extra key parts; the
 * later rows are then read against them. Loading happens at the first lookup by key, on a language
 * change or through Init, and problems found on the way go to the log, so many tests compare log
 * lines as well as texts. Keys are tested on their own for hashing, equality and printing.
 */
#include "app/localization/d_text_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/text/utf8.h"
#include "tests/app/localization/text_source_fixture.h"

namespace zarvolt::app::DTools {
namespace {

using platform::DeviceLanguage;
using platform::FakeLog;
using Key = DTextSource::Key;

// The messages are matched as logged. This one is followed by the printed key, as in "[open],
// menu, more".
constexpr std::string_view kMissing = "Не найден ключ локализации: ";
constexpr std::string_view kDuplicate =
    "В словаре локализации есть дубликаты! Они будут пропущены.";
constexpr std::string_view kUnknownLanguage =
    "Язык сменён на неизвестый, будет использован язык по умолчанию.";

// An empty xml writes no document at all, which is how a test gets a source whose resource is
// absent.
struct SourceRun : test::TextSourceRun {
    explicit SourceRun(DeviceLanguage language, const std::string& xml = "")
        : TextSourceRun(language) {
        if (!xml.empty()) {
            writeDocument("texts", xml);
        }
        source.resource = "texts";
    }
    // Missing keys and faulty rows are logged as errors, repeated keys as information, so
    // repetitions do not count here.
    std::vector<FakeLog::Line> errors() {
        std::vector<FakeLog::Line> found;
        for (const FakeLog::Line& line : h.log().lines()) {
            if (line.level == FakeLog::Level::Error) {
                found.push_back(line);
            }
        }
        return found;
    }
    // Initialized after the base, which owns the harness, and before the constructor body, which
    // sets its resource. Nothing is loaded at this point, so the document may be written later.
    DTextSource& source = h.add<DTextSource>("Texts");
};

// The gaps matter: play has an empty RU and falls back to EN, while shop has no RU attribute and
// is therefore missing in Russian.
const char* const kSixLanguages = R"(<texts>
  <title EN="Choose" RU="Выбор" DE="Wählen" PT="Escolher" JP="選択" CN="选择"/>
  <play EN="Play" RU="" DE="Spielen"/>
  <shop EN="Shop" DE="Laden"/>
</texts>)";

// An empty label continues the case above it. An empty expected text also means that the lookup
// must log one missing key.
struct Case {
    const char* what;
    const char* xml;
    DeviceLanguage device;
    Key key;
    std::string expected;
};

TEST(DTextSourceTest, ReadsTheColumnOfTheDeviceLanguage) {
    const char* const withoutCn = R"(<t><title EN="Choose" RU="Выбор"/></t>)";
    // The first row has no DE, so DE is not a column of this document and the one on the second
    // row is ignored.
    const char* const laterColumn = R"(<t><a EN="A"/><b EN="B" DE="Bee"/></t>)";
    // KO is not among the language codes, so it becomes a key column, and "hi" alone no longer
    // finds the row.
    const char* const koIsAKey = R"(<t><hi EN="Hi" KO="x"/></t>)";
    const char* const escapes =
        R"(<t><a EN="Fish &amp; chips &lt;b&gt; &quot;q&quot; &#1055;&#x4E2D; 1 > 0"/></t>)";
    const Case cases[] = {
        {"each code of the table", kSixLanguages, DeviceLanguage::Japanese, "title", "選択"},
        {"", kSixLanguages, DeviceLanguage::ChineseSimplified, "title", "选择"},
        {"", kSixLanguages, DeviceLanguage::Portuguese, "title", "Escolher"},
        {"", kSixLanguages, DeviceLanguage::German, "title", "Wählen"},
        {"", kSixLanguages, DeviceLanguage::Russian, "title", "Выбор"},
        {"languages without a code read EN", kSixLanguages, DeviceLanguage::French, "title",
         "Choose"},
        {"", kSixLanguages, DeviceLanguage::Chinese, "title", "Choose"},
        {"", kSixLanguages, DeviceLanguage::ChineseTraditional, "title", "Choose"},
        {"", kSixLanguages, DeviceLanguage::Korean, "title", "Choose"},
        {"", kSixLanguages, DeviceLanguage::Unknown, "title", "Choose"},
        {"no CN column reads EN", withoutCn, DeviceLanguage::ChineseSimplified, "title", "Choose"},
        {"an empty text reads the row's EN", kSixLanguages, DeviceLanguage::Russian, "play",
         "Play"},
        {"a row without the language is missing", kSixLanguages, DeviceLanguage::Russian, "shop",
         ""},
        {"", kSixLanguages, DeviceLanguage::German, "shop", "Laden"},
        {"only the first row's attributes are columns", laterColumn, DeviceLanguage::German, "b",
         "B"},
        {"KO is an extra key", koIsAKey, DeviceLanguage::Korean, "hi", ""},
        {"", koIsAKey, DeviceLanguage::Korean, Key{"hi", "x"}, "Hi"},
        {"only & < > come back as entities", escapes, DeviceLanguage::English, "a",
         "Fish &amp; chips &lt;b&gt; \"q\" П中 1 &gt; 0"},
        {"line ends and tabs in a value are spaces, a character reference is kept",
         "<t><a EN=\"one\r\ntwo\tthree\nfour&#10;five\"/></t>", DeviceLanguage::English, "a",
         "one two three four\nfive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::string(platform::englishName(c.device)) +
                     " " + c.key.ToString());
        SourceRun run(c.device, c.xml);
        const std::vector<std::string>& parts = c.key;
        // Views into the parts of c.key, which outlives them. The key needs at least one part,
        // since the first is skipped here and read separately below.
        const std::vector<std::string_view> more(parts.begin() + 1, parts.end());
        EXPECT_EQ(
            more.empty() ? run.source.GetLocalText(parts.front()) : run.source.GetLocalText(c.key),
            c.expected);
        // Each run makes a single lookup, so the line appears exactly once for a missing text and
        // not at all for a found one.
        EXPECT_EQ(run.h.log().count(std::string(kMissing) + c.key.ToString()),
                  c.expected.empty() ? 1 : 0);
    }
}

TEST(DTextSourceTest, ExtraKeyColumnsMakeEveryKeyCompound) {
    // Both rows are named open and differ only in ctx, which is no language code and so becomes
    // the second key part.
    SourceRun run(DeviceLanguage::Russian, R"(<t>
      <open EN="Open" RU="Открыть" ctx="menu"/>
      <open EN="Open it" RU="Открой" ctx="popup"/>
    </t>)");
    EXPECT_EQ(run.source.GetLocalText("open", {"popup"}), "Открой");
    EXPECT_EQ(run.source.GetLocalText(Key{"open", "menu"}), "Открыть");
    EXPECT_EQ(run.source.extraKeys, std::vector<std::string>{"ctx"});
    EXPECT_EQ(run.source.languageCodes, (std::vector<std::string>{"EN", "RU"}));
    // A key with too few parts or too many finds nothing; there is no match on the leading parts.
    EXPECT_EQ(run.source.GetLocalText("open"), "");
    EXPECT_EQ(run.source.GetLocalText("open", {"menu", "more"}), "");
    EXPECT_TRUE(run.h.log().contains(std::string(kMissing) + "[open]"));
    EXPECT_TRUE(run.h.log().contains(std::string(kMissing) + "[open], menu, more"));
}

TEST(DTextSourceTest, TheFirstOfRepeatedKeysWinsAndEachRepetitionIsLoggedAtEveryLoad) {
    SourceRun run(DeviceLanguage::English, R"(<t>
      <a EN="first"/><b EN="B"/><a EN="second"/><a EN="third"/>
    </t>)");
    // Asking for the total does not load the document, so the table is still empty here.
    EXPECT_EQ(run.source.KeysTotal(), 0);
    EXPECT_EQ(run.source.GetLocalText("a"), "first");
    EXPECT_EQ(run.h.log().count(kDuplicate), 2);
    EXPECT_EQ(run.source.KeysTotal(), 2);
    // Positions count the rows kept, not those written: b follows the first a at 1, and 2 is
    // already past the end. Outside the range the answer is an empty text without an error line.
    const std::pair<int, std::string> positions[] = {{-1, ""}, {0, "first"}, {1, "B"}, {2, ""}};
    for (const auto& [index, text] : positions) {
        EXPECT_EQ(run.source.GetLocalText(index), text) << index;
    }
    // Passing true parses the document again although it is loaded, which adds two more duplicate
    // lines.
    run.source.Init(true);
    EXPECT_EQ(run.h.log().count(kDuplicate), 4);
    EXPECT_TRUE(run.errors().empty());
}

TEST(DTextSourceTest, ChangeLanguageLastsOnlyWithoutTheDeviceLanguage) {
    SourceRun run(DeviceLanguage::Russian, kSixLanguages);
    // Makes the language field count instead of the device's Russian.
    run.source.runtimeLanguageDefinition = false;
    run.source.language = "DE";
    // Before the first load: the change loads the document to know its columns.
    run.source.ChangeLanguage("JP");
    EXPECT_EQ(run.source.GetLocalText("title"), "選択");
    EXPECT_FALSE(run.h.log().contains(kUnknownLanguage));

    // XX is no column of the document, so the change is logged and the field itself is set to EN.
    run.source.ChangeLanguage("XX");
    EXPECT_EQ(run.h.log().count(kUnknownLanguage), 1);
    EXPECT_EQ(run.source.language, "EN");
    EXPECT_EQ(run.source.GetLocalText("title"), "Choose");

    // From here on the device decides again: the requested DE is dropped and the field reads RU.
    run.source.runtimeLanguageDefinition = true;
    run.source.ChangeLanguage("DE");
    EXPECT_EQ(run.source.language, "RU");
    EXPECT_EQ(run.source.GetLocalText("title"), "Выбор");
}

// Texts are kept as views of the bytes parsed; a document that is not UTF-8 is parsed from
// pugixml's converted copy, which the table keeps in their place.
TEST(DTextSourceTest, ADocumentInUtf16ReadsAsInUtf8) {
    // The row b has an empty RU and no EN. It stays in the table with an empty text and causes the
    // one error expected below.
    const std::string utf8 =
        "<t>\n<title EN=\"Choose\" RU=\"Выбор\"/>\n<amp RU=\"a &amp; b\"/>\n<b RU=\"\"/></t>";
    // The byte order mark of little-endian UTF-16.
    std::string utf16 = "\xff\xfe";
    for (char32_t c : engine::decodeUtf8(utf8)) {
        // Low byte first, so U+0412 becomes 12 04. One unit per character is enough only because
        // every character here lies below U+10000; others would need surrogate pairs.
        utf16.push_back(static_cast<char>(c & 0xff));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    for (const std::string& xml : {utf8, utf16}) {
        SourceRun run(DeviceLanguage::Russian, xml);
        EXPECT_EQ(run.source.GetLocalText("title"), "Выбор");
        EXPECT_EQ(run.source.GetLocalText("amp"), "a &amp; b");
        // Read by position, which logs nothing, so the error count below still covers the load
        // alone.
        EXPECT_EQ(run.source.GetLocalText(2), "");
        EXPECT_EQ(run.errors().size(), 1u) << "the row <b> has no text to fall back on";
    }
}

TEST(DTextSourceTest, ALookupByKeyBeforeTheFirstLoadLoads) {
    SourceRun run(DeviceLanguage::German, kSixLanguages);
    EXPECT_EQ(run.source.GetLocalText(Key("title")), "Wählen");
    EXPECT_EQ(run.source.GetLocalText(0), "Wählen");
}

// Each broken document: one error line naming the resource and the place, then an empty or
// partial table, and lookups that go on.
TEST(DTextSourceTest, ABrokenDocumentGivesOneLineNamingWhereAndAnEmptyTable) {
    // A null xml stands for no document. The error holds only the start of the expected line, and
    // entries is the number of rows that survive.
    struct Broken {
        const char* xml;
        std::string error;
        int entries;
    };
    // Offsets count bytes from the start. In the second case the closing tag begins at 15 and its
    // name at 17, where the mismatch is found; "plain words" is read to its end at 11. A row
    // without its key column is dropped, leaving 2 of 3, whereas a row with an empty text is kept.
    const Broken cases[] = {
        {nullptr, "Text source \"texts\": no text asset \"texts\"", 0},
        {"<t>\n<a EN=\"x\">\n</t>",
         "Text source \"texts\": not well-formed XML at line 3 (offset 17): Start-end tags "
         "mismatch",
         0},
        {"plain words",
         "Text source \"texts\": not well-formed XML at line 1 (offset 11): No document element "
         "found",
         0},
        {"<t>words only</t>",
         "Text source \"texts\": the root <t> holds no rows, so it has no texts", 0},
        {"<t EN=\"x\"/>", "Text source \"texts\": the root <t> holds no rows, so it has no texts",
         0},
        {"<t>\n<a EN=\"A\" ctx=\"1\"/>\n<b EN=\"B\"/>\n<c EN=\"C\" ctx=\"3\"/></t>",
         "Text source \"texts\": the row <b> at line 3 has no ctx attribute, which the first row "
         "gives as a key; it is left out",
         2},
        {"<t><a EN=\"A\" DE=\"Ah\"/>\n<b DE=\"\"/></t>",
         "Text source \"texts\": the row <b> at line 2 has an empty DE text and no EN text to fall "
         "back on",
         2},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.xml ? c.xml : "(no document)");
        SourceRun run(DeviceLanguage::German, c.xml ? c.xml : "");
        run.source.Init(false);
        EXPECT_EQ(run.source.KeysTotal(), c.entries);
        const std::vector<FakeLog::Line> errors = run.errors();
        // An assertion, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        // Compares only the beginning, so the line may carry further detail behind it.
        EXPECT_EQ(errors[0].text.substr(0, c.error.size()), c.error);
        EXPECT_EQ(run.source.GetLocalText("zzz"), "");
        EXPECT_EQ(run.errors().size(), 2u) << "a lookup logs the missing key, not the load again";
    }
}

TEST(DTextSourceTest, TheLinesOfADocumentComeInRowOrder) {
    SourceRun run(DeviceLanguage::German, R"(<t>
      <a DE="A" ctx="1"/>
      <b DE="B"/>
      <a DE="again" ctx="1"/>
      <c DE="" ctx="3"/>
      <d DE="D" ctx="4"/>
    </t>)");
    run.source.Init(false);
    using Level = FakeLog::Level;
    // The whole log is compared, so an additional line fails the test too. The duplicate stands
    // between the two errors because rows are checked one after another, not in a pass for each
    // kind of problem.
    const std::vector<FakeLog::Line> expected = {
        {Level::Error,
         "Text source \"texts\": the row <b> at line 3 has no ctx attribute, which the first row "
         "gives as a key; it is left out"},
        {Level::Info, std::string(kDuplicate)},
        {Level::Error,
         "Text source \"texts\": the row <c> at line 5 has an empty DE text and no EN text to "
         "fall back on"},
    };
    EXPECT_EQ(run.h.log().lines(), expected);
    // Counts a, c and d: b lacks its key part and the second a repeats a key, while c stays
    // despite its empty text.
    EXPECT_EQ(run.source.KeysTotal(), 3);
    EXPECT_EQ(run.source.GetLocalText("d", {"4"}), "D");
}

TEST(DTextSourceTest, KeyHashFollowsTheRuleInWrappingArithmetic) {
    // Part hashes, worked out word by word: "" 0xa4ab2eea, "a" 0x5338ca47, "foobar" 0x8c541ad7,
    // "abcdefgh" (one whole word) 0x4387c789, "abcdefghi" (a word and one byte) 0xb4405237.
    const std::pair<Key, std::size_t> cases[] = {
        {Key(std::vector<std::string>{}), 19},
        {Key(""), 2762682679U},
        {Key("a"), 1396231316U},
        {Key{"a", "foobar"}, 2687819971U},
        {Key{"foobar", "a"}, 1365791139U},
        {Key{"a", "a", "a", "a", "a", "a", "a", "a"}, 2652442771U},
        {Key("abcdefgh"), 1132972502U},
        {Key("abcdefghi"), 3024114820U},
    };
    // The same object hashes when called with one key and compares when called with two.
    const Key::EqualityComparer comparer;
    for (const auto& [key, hash] : cases) {
        EXPECT_EQ(comparer(key), hash) << key.ToString();
    }
}

TEST(DTextSourceTest, KeysAreEqualOnlyPartForPartAndReadAsText) {
    const Key::EqualityComparer equal;
    EXPECT_TRUE(equal(Key{"a", "b"}, Key{"a", "b"}));
    // A key that is only the beginning of another differs from it, whichever side is the shorter.
    // Letter case counts as well.
    EXPECT_FALSE(equal(Key{"a", "b"}, Key{"a"}));
    EXPECT_FALSE(equal(Key{"a"}, Key{"a", "b"}));
    EXPECT_FALSE(equal(Key{"a", "b"}, Key{"a", "B"}));
    // The characters joined together are the same; the division into parts tells the keys apart.
    EXPECT_FALSE(equal(Key{"ab"}, Key{"a", "b"}));

    EXPECT_EQ(Key("header_text").ToString(), "[header_text]");
    EXPECT_EQ((Key{"a", "b", "c"}).ToString(), "[a], b, c");
    // Without a first part there is nothing to bracket, so not even "[]" is printed.
    EXPECT_EQ(Key(std::vector<std::string>{}).ToString(), "");
    Key key("x");
    // The cast gives a reference to the key's own vector, so a part added through it must show up
    // in the printed key.
    static_cast<std::vector<std::string>&>(key).push_back("y");
    EXPECT_EQ(key.ToString(), "[x], y") << "a key yields its own parts, not a copy";
}

}  // namespace
}  // namespace zarvolt::app::DTools
