/*
 * Checks that values written in scene data arrive in a component's fields and can be read back as
 * text through the registry. A table gives the JSON and the expected text for each kind of field
 * of the Gauge component, and one parameterised test loads and reads each row. The other tests
 * cover what a table cannot show: fields left out, single list entries, and cells that tell
 * subscribers their value.
 */
#include "engine/data/field_codec.h"

#include <gtest/gtest.h>

#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// json is put into the scene as raw text, so a string needs its own quotes there, while readBack
// has none. The two also differ where a value has several spellings: "#ff8000" comes back as
// "#ff8000ff", with the opaque alpha filled in, and [0, 1, 0, 0.5] as "#00ff0080".
struct FieldCase {
    const char* field;
    const char* json;
    const char* readBack;
};

// Each kind of value, as scene data writes it and as the registry reads it back.
const FieldCase kFieldCases[] = {
    {"flag", "true", "true"},
    {"count", "-42", "-42"},
    {"count", "2147483647", "2147483647"},
    {"speed", "0.25", "0.25"},
    {"speed", "3", "3"},
    {"ratio", "0.1", "0.1"},
    {"label", R"("Привет, \"world\"")", "Привет, \"world\""},
    {"mode", R"("fast")", "fast"},
    {"size", "[1.5, 2]", "[1.5, 2]"},
    {"offset", "[1, 2, 3]", "[1, 2, 3]"},
    {"bounds", "[0, 0, 10, 20]", "[0, 0, 10, 20]"},
    {"tint", R"("#ff8000")", "#ff8000ff"},
    {"tint", R"("#00ff0080")", "#00ff0080"},
    {"tint", "[0, 1, 0, 0.5]", "#00ff0080"},
    {"flags", "[true, false, true]", "[true, false, true]"},
    {"numbers", "[]", "[]"},
    {"pair", "[0.5, 1]", "[0.5, 1]"},
    {"coins", "120", "120"},
    {"lit", "true", "true"},
};

class FieldValues : public SceneDataTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldValues, AreReadBackAsTheyWereGiven) {
    const FieldCase& c = GetParam();
    // The raw string ends just after the quote that opens the field name; the text after c.field
    // closes that quote again.
    ASSERT_TRUE(load(
        std::string(R"({"objects": [{"name": "G", "components": [{"type": "Gauge", "fields": {")") +
        c.field + "\": " + c.json + "}}]}]}"))
        << lastError();
    const engine::Result<std::string> text = registry().readField(first<Gauge>("/G"), c.field);
    // Stops here on failure, because a result without a value must not be dereferenced below.
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, c.readBack);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FieldValues, ::testing::ValuesIn(kFieldCases));

TEST_F(SceneDataTest, FieldsLeftOutKeepTheirInitialValues) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "G", "components": [{"type": "Gauge"}]}]})"));
    // The scene does not mention speed, so 0.1 can only be what the Gauge was built with.
    EXPECT_FLOAT_EQ(first<Gauge>("/G").speed, 0.1f);
}

TEST_F(SceneDataTest, ListEntriesAreReadOneByOne) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "G", "components": [
        {"type": "Gauge", "fields": {"flags": [true, false], "numbers": [7, 8, 9]}}]}]})"));
    const Gauge& gauge = first<Gauge>("/G");
    EXPECT_EQ(gauge.flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(*registry().readField(gauge, "numbers", 2), "9");
    // std::vector<bool> packs its entries and has no bool objects to refer to, so reading one of
    // its entries is checked apart from the list of integers.
    EXPECT_EQ(*registry().readField(gauge, "flags", 1), "false");
    // Entries count from 0: with three numbers, 2 is the last index and 3 must give an error, not
    // a read past the end.
    EXPECT_EQ(registry().readField(gauge, "numbers", 3).error(),
              "Gauge.numbers has no entry [3] (it has 3)");
}

TEST_F(SceneDataTest, AValueCellFromSceneDataIsWhatItsFirstSubscriberSees) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "G", "components": [
        {"type": "Gauge", "fields": {"coins": 300}}]}]})"));
    // Declared before the subscription, so it is destroyed after it, and the callback cannot write
    // to a list that is gone.
    std::vector<int> seen;
    const auto subscription =
        first<Gauge>("/G").coins.subscribe([&](int value) { seen.push_back(value); });
    // The subscriber is called at once with the current value, and exactly once: the cell's value
    // before loading must not show up ahead of 300.
    EXPECT_EQ(seen, std::vector<int>{300});
}

}  // namespace
}  // namespace zarvolt::test
