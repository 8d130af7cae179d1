/*
 * Teaches the registry a record type and a component that holds records, then loads them from
 * scene data and reads them back. The declareFields overloads link JSON keys to members, and the
 * fixture registers the component before a scene asks for it. One test follows good records, alone
 * and in a list, the other checks the error for each kind of bad one.
 */
#include "engine/data/record_codec.h"

#include <gtest/gtest.h>

#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// A plain record with a value, a text and a reference, in a list and alone.
struct Entry {
    std::string key;
    std::int32_t weight = 7;
    engine::Ref<Label> label;
};

// The names given here are the JSON keys. Their order matters too: it is the order in which a
// record is read back and in which the error for an unknown field lists them.
void declareFields(engine::RecordFields<Entry>& fields) {
    fields.field("key", &Entry::key).field("weight", &Entry::weight).field("label", &Entry::label);
}

// Holds the record both ways, in a list and as a single member, since the two give different
// places in error messages: entries[1] against lead.
struct Roster : engine::Component {
    std::vector<Entry> entries;
    Entry lead;
};

void declareFields(engine::ComponentFields<Roster>& fields) {
    fields.field("entries", &Roster::entries).field("lead", &Roster::lead);
}

struct RecordTest : SceneDataTest {
    // The base class is built first, so the registry is there to add to, and each test can load a
    // Roster straight away.
    RecordTest() { registry().add<Roster>("Roster"); }

    // Builds a scene with a Label on /L, as something to refer to, and a Roster on /R. fields must
    // be a complete JSON object, as it is inserted unchanged.
    bool loadRoster(const std::string& fields) {
        return load(R"({"objects": [{"name": "L", "components": [{"type": "Label",
            "fields": {"text": "hello"}}]}, {"name": "R", "components": [{"type": "Roster",
            "fields": )" +
                    fields + "}]}]}");
    }
};

TEST_F(RecordTest, RecordsAreFilledFieldByFieldAndReadBack) {
    // The second entry gives its keys in another order than they were declared; keys are matched
    // by name, not by position.
    ASSERT_TRUE(loadRoster(R"({"entries": [{"key": "a", "label": "/L"}, {"weight": 2, "key": "b"}],
        "lead": {"key": "c"}})"))
        << lastError();
    const Roster& roster = first<Roster>("/R");
    ASSERT_EQ(roster.entries.size(), 2u);
    EXPECT_EQ(roster.entries[0].label.get(), &first<Label>("/L"));
    EXPECT_EQ(roster.entries[0].weight, 7) << "a field left out keeps its initial value";
    EXPECT_EQ(roster.entries[1].weight, 2);
    EXPECT_EQ(roster.lead.key, "c");

    // Fields left out appear too, with their initial values: weight 7 in the first entry, and
    // "none" for a reference that was not set.
    EXPECT_EQ(registry().readField(roster, "entries", 0).value(), "{key: a, weight: 7, label: /L}");
    EXPECT_EQ(registry().readField(roster, "entries", 1).value(),
              "{key: b, weight: 2, label: none}");
    EXPECT_EQ(registry().readField(roster, "lead").value(), "{key: c, weight: 7, label: none}");
}

TEST_F(RecordTest, ABadRecordIsOneLineNamingTheEntryAndTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"entries": [{"key": "a"}, 3]})",
         "Roster.entries[1]: expected an object of fields, got 3"},
        {R"({"entries": [{"kye": "a"}]})",
         "Roster.entries[0]: unknown field \"kye\" (the record has key, weight, label)"},
        {R"({"entries": [{"weight": "heavy"}]})", "Roster.entries[0]: weight: expected"},
        {R"({"lead": {"label": "/Nowhere"}})", "Roster.lead: label: "},
    };
    for (const auto& [fields, message] : cases) {
        SCOPED_TRACE(fields);
        // The log carries over from case to case within this test, so it is emptied before each
        // load for the count of 1 to hold.
        h.log().clear();
        EXPECT_FALSE(loadRoster(fields));
        EXPECT_EQ(errorCount(), 1u);
        // Looks for the text within the message because some rows give just its beginning, such as
        // "Roster.lead: label: ", and leave the wording of the inner error open.
        EXPECT_NE(lastError().find(std::string("scenes/test.json: /R: ") + message),
                  std::string::npos)
            << lastError();
    }
}

}  // namespace
}  // namespace zarvolt::test
