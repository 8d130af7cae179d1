/*
 * Builds small scenes from JSON and checks that a component holding lists of keys and text
 * elements fills those elements in Japanese. Component types have to be registered before a scene
 * is built, and the texts change only when a frame is stepped. Bad scene data stops the build with
 * a log line, whereas an entry that lacks its element is reported at the frame and the rest of the
 * list is still handled.
 */
#include "app/localization/gui_localization_tool.h"

#include <gtest/gtest.h>

#include "app/app_component_types.h"
#include "app/localization/d_localization_manager.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/app/localization/text_source_fixture.h"

namespace zarvolt::app::DTools {
namespace {

using platform::DeviceLanguage;

struct ToolRun : test::TextSourceRun {
    ToolRun() : TextSourceRun(DeviceLanguage::Japanese) {
        writeDocument("Localization", R"(<texts><yes EN="YES" JP="はい"/><no EN="NO" JP="いいえ"/>
            <title EN="Title" JP="タイトル"/></texts>)");
        // Scene data names its components by type, so building would not recognize them without
        // this registration.
        registerAppComponentTypes(registry());
    }
    engine::FieldRegistry& registry() { return h.engine().runState<engine::FieldRegistry>(); }
    bool build(const std::string& json) {
        return engine::buildSceneText(h.engine(), json, "scenes/main.json", h.scene());
    }
    template <class T>
    T& at(const char* path) {
        // Neither the object nor the component is checked, so the path must exist and carry a T.
        return *h.scene().findObject(path)->getComponent<T>();
    }
};

// An entry's text is a scene path that the build resolves to the element there. Plain and rich
// elements have separate lists, and "yes?" marks a text that has not been localized yet.
constexpr const char* kPopup = R"({"objects": [
    {"name": "Yes", "components": [{"type": "Text", "fields": {"text": "yes?"}}]},
    {"name": "No", "components": [{"type": "Text"}]},
    {"name": "Title", "components": [{"type": "RichText"}]},
    {"name": "Popup", "components": [{"type": "GUILocalizationTool", "fields": {
        "localizedTexts": [{"key": "yes", "text": "/Yes"}, {"key": "no", "text": "/No"}],
        "localizedTextMPs": [{"key": "title", "text": "/Title"}]}}]}]})";

TEST(GUILocalizationToolTest, LocalizesItsListsFromSceneDataBeforeItsFirstFrame) {
    ToolRun run;
    ASSERT_TRUE(run.build(kPopup)) << run.h.log().lines().back().text;
    EXPECT_EQ(run.at<engine::Text>("/Yes").text, "yes?");
    run.h.frames(1);
    EXPECT_EQ(run.at<engine::Text>("/Yes").text, "はい");
    EXPECT_EQ(run.at<engine::Text>("/No").text, "いいえ");
    EXPECT_EQ(run.at<engine::RichText>("/Title").text, "タイトル");
    const auto& tool = run.at<GUILocalizationTool>("/Popup");
    // Index 1 is the second entry. The document test extracts keys from this printed form with a
    // regular expression, so the two have to change together.
    EXPECT_EQ(run.registry().readField(tool, "localizedTexts", 1).value(), "{key: no, text: /No}");
}

TEST(GUILocalizationToolTest, AnEntryWithoutATextElementIsOneLineAndTheOthersGoOn) {
    ToolRun run;
    // The first entry leaves out its text, which is valid scene data. The build succeeds and the
    // gap is noticed only when the entry is localized.
    ASSERT_TRUE(run.build(R"({"objects": [
        {"name": "No", "components": [{"type": "Text"}]},
        {"name": "Popup", "components": [{"type": "GUILocalizationTool", "fields": {
            "localizedTexts": [{"key": "yes"}, {"key": "no", "text": "/No"}]}}]}]})"));
    run.h.frames(1);
    EXPECT_EQ(run.at<engine::Text>("/No").text, "いいえ");
    EXPECT_TRUE(run.h.log().contains(
        "GUILocalizationTool: the entry of key \"yes\" has no text element to show it"));
}

TEST(GUILocalizationToolTest, EmptyListsDoNothing) {
    ToolRun run;
    run.h.add<GUILocalizationTool>("Tool");
    run.h.frames(1);
    // The global manager is made on demand, and with no entry to look up there is no demand for
    // it.
    EXPECT_TRUE(run.h.engine().findComponents<DLocalizationManager>().empty());
    EXPECT_TRUE(run.h.log().lines().empty());
}

TEST(GUILocalizationToolTest, ABadEntryInSceneDataIsOneLineNamingIt) {
    ToolRun run;
    // The misspelled field fails the build instead of being ignored. The message leads from file
    // to object, field and entry index, then lists the names the record accepts.
    EXPECT_FALSE(run.build(R"({"objects": [{"name": "Popup", "components": [
        {"type": "GUILocalizationTool", "fields": {"localizedTexts": [{"key": "yes", "txt": "/No"}]}}]}]})"));
    EXPECT_EQ(run.h.log().lines().back().text,
              "scenes/main.json: /Popup: GUILocalizationTool.localizedTexts[0]: unknown field "
              "\"txt\" (the record has key, text)");
}

}  // namespace
}  // namespace zarvolt::app::DTools
