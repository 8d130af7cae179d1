/*
 * Turns script text into a list of typed steps, or into one error for the first line that does not
 * parse. loadScript() checks and reads a file and hands its text to parseScript(), which cuts it
 * into lines. readLine() splits a line into words, and parseStep() finds the row of kGrammar for
 * them and lets its function read the remaining words through a StepReader. Problems come back up
 * as plain text, and parseScript() puts the file and line before them.
 */
#include "apps/zarvolt/script.h"

#include "apps/zarvolt/command_line.h"

#include "apps/zarvolt/step_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace zarvolt::program {
namespace {

template <typename PointerStep>
Step readPointerStep(StepReader& r) {
    return PointerStep{r.line(), r.pointerTarget()};
}

// The finger is read in a statement of its own before the target, since each read takes the next
// words: in `touch down 1 640 360` the 1 must be gone before the point is read.
template <typename TouchStep>
Step readTouchStep(StepReader& r) {
    const int finger = r.finger("ID");
    return TouchStep{r.line(), finger, r.pointerTarget()};
}

Step readExpectPref(StepReader& r) {
    const ScriptWord* kind = r.take("the kind");
    std::string_view kindName;
    // A quoted "absent" or "int" is not taken as a kind: kindName stays empty and the word is
    // rejected below.
    if (kind != nullptr && !kind->quoted) {
        kindName = kind->text;
    }
    if (kindName == "absent") {
        return step::ExpectPrefAbsent{r.line(), r.name("KEY")};
    }
    if (kind != nullptr && kindName != "int" && kindName != "float" && kindName != "string") {
        // Reading goes on after a reject; parseStep() drops the step once the reader holds an
        // error.
        r.reject("the kind", "int, float, string or absent", *kind);
    }
    std::string key = r.name("KEY");
    return step::ExpectPref{r.line(), key, r.prefValue(kindName, "VALUE")};
}

// A step's words after its keyword become its values; each reader runs to the end and the
// reader's first problem, if any, is the step's error.
struct StepGrammar {
    std::string_view keyword;  // one word, or two for the steps of a family (`expect text`)
    std::string_view usage;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    Step (*read)(StepReader&);
};

// The order of the rows is the order in which error messages list the steps. Values inside a
// step's braces are evaluated from left to right, which the language guarantees for braces but not
// for call parentheses; the readers depend on it to take the words in the order of the usage line.
const StepGrammar kGrammar[] = {
    {"advance", "advance SECONDS",
     [](StepReader& r) -> Step {
         return step::Advance{r.line(), r.waitSeconds("SECONDS")};
     }},
    {"frames", "frames N",
     [](StepReader& r) -> Step {
         return step::Frames{r.line(), r.nonNegativeInt("N")};
     }},
    {"tap", "tap X Y | tap PATH | tap BUTTON", readPointerStep<step::Tap>},
    {"press", "press X Y | press PATH | press BUTTON", readPointerStep<step::Press>},
    {"release", "release X Y | release PATH | release BUTTON", readPointerStep<step::Release>},
    {"touch down", "touch down ID X Y | touch down ID PATH", readTouchStep<step::TouchDown>},
    {"touch move", "touch move ID X Y | touch move ID PATH", readTouchStep<step::TouchMove>},
    {"touch up", "touch up ID",
     [](StepReader& r) -> Step {
         return step::TouchUp{r.line(), r.finger("ID")};
     }},
    {"key back", "key back", [](StepReader& r) -> Step { return step::KeyBack{r.line()}; }},
    {"call", "call Type.operation [ARG]",
     [](StepReader& r) -> Step {
         return step::Call{r.line(), r.member("Type.operation"), r.callArgument()};
     }},
    {"expect text", "expect text PATH|Type.field \"TEXT\"",
     [](StepReader& r) -> Step {
         return step::ExpectText{r.line(), r.textElement(), r.quoted("TEXT")};
     }},
    {"expect active", "expect active PATH true|false",
     [](StepReader& r) -> Step {
         return step::ExpectActive{r.line(), r.path("PATH"), r.boolean("the state")};
     }},
    {"expect pref", "expect pref int|float|string KEY VALUE | expect pref absent KEY",
     readExpectPref},
    {"expect log", "expect log \"LINE\"",
     [](StepReader& r) -> Step {
         return step::ExpectLog{r.line(), r.quoted("LINE")};
     }},
    {"expect toast", "expect toast \"TEXT\"",
     [](StepReader& r) -> Step {
         return step::ExpectToast{r.line(), r.quoted("TEXT")};
     }},
    {"expect file", "expect file \"PATH\" | expect file \"gallery:NAME\"",
     [](StepReader& r) -> Step {
         return step::ExpectFile{r.line(), r.quoted("PATH")};
     }},
    {"expect vibration", "expect vibration MS",
     [](StepReader& r) -> Step {
         return step::ExpectVibration{r.line(), r.nonNegativeInt("MS")};
     }},
    {"expect ads", "expect ads finish|skip|fail|nofill",
     [](StepReader& r) -> Step {
         const ScriptWord* word = r.take("ANSWER");
         if (word != nullptr && !adsAnswerNamed(word->text)) {
             r.reject("ANSWER", "finish, skip, fail or nofill", *word);
         }
         // Kept as the word itself, since the runner compares it with the name of the run's
         // answer.
         return step::ExpectAds{r.line(), word != nullptr ? word->text : std::string()};
     }},
    {"expect scene", "expect scene NAME",
     [](StepReader& r) -> Step {
         return step::ExpectScene{r.line(), r.name("NAME")};
     }},
    {"expect field", "expect field Type.field[INDEX] VALUE",
     [](StepReader& r) -> Step {
         return step::ExpectField{r.line(), r.fieldEntry("Type.field"), r.fieldValue("VALUE")};
     }},
    {"echo pref", "echo pref KEY",
     [](StepReader& r) -> Step {
         return step::EchoPref{r.line(), r.name("KEY")};
     }},
    {"echo text", "echo text PATH",
     [](StepReader& r) -> Step {
         return step::EchoText{r.line(), r.path("PATH")};
     }},
    {"echo field", "echo field Type.field[INDEX]",
     [](StepReader& r) -> Step {
         return step::EchoField{r.line(), r.fieldEntry("Type.field")};
     }},
    {"screenshot", "screenshot FILE.png",
     [](StepReader& r) -> Step {
         return step::Screenshot{r.line(), r.pngFile("FILE")};
     }},
};

std::string_view firstWordOf(std::string_view keyword) {
    // A one-word keyword has no space, so find() gives npos and substr() returns the whole word.
    return keyword.substr(0, keyword.find(' '));
}

// The steps' first words, or with a family (`expect`) the second words of its steps.
std::string keywordList(std::string_view family) {
    std::vector<std::string_view> words;
    for (const StepGrammar& grammar : kGrammar) {
        std::string_view word = grammar.keyword;
        if (!family.empty()) {
            // A one-word step has no second word to list, and cutting family.size() + 1 characters
            // from it would run past its end.
            if (firstWordOf(word) != family || word == family) {
                continue;
            }
            // With the family `expect`, 7 characters go from "expect text" and "text" is left.
            word.remove_prefix(family.size() + 1);
        }
        word = firstWordOf(word);
        // The steps of a family share their first word, so `touch` is listed once and not three
        // times.
        if (std::ranges::find(words, word) == words.end()) {
            words.push_back(word);
        }
    }
    std::string list;
    for (std::string_view word : words) {
        list += list.empty() ? "" : ", ";
        list += word;
    }
    return list;
}

// Needs at least one word; readLine() returns before this for a line without words.
std::variant<const StepGrammar*, std::string> findGrammar(std::span<const ScriptWord> words) {
    const std::string& first = words[0].text;
    for (const StepGrammar& grammar : kGrammar) {
        std::string_view keyword = grammar.keyword;
        if (firstWordOf(keyword) != first) {
            continue;
        }
        // The order of the two tests matters: past the first, the keyword is known to hold a
        // second word, so substr() starts inside it. For `frames 3` the first test matches; for
        // `expect text ...` the second compares "text" with the next word.
        if (keyword == first ||
            (words.size() > 1 && keyword.substr(first.size() + 1) == words[1].text)) {
            return &grammar;
        }
    }
    // `expect colour` gives the second words of the `expect` steps and ends in ", got 'colour'";
    // `jump` begins no step, so its list is empty and the first words of the whole table are named
    // instead.
    std::string family = keywordList(first);
    if (family.empty()) {
        return "unknown step '" + first + "'; the steps are " + keywordList("");
    }
    std::string got = words.size() > 1 ? ", got '" + words[1].text + "'" : "";
    return first + " needs one of " + family + got;
}

std::variant<Step, std::string> parseStep(int line, std::span<const ScriptWord> words) {
    auto found = findGrammar(words);
    if (auto* problem = std::get_if<std::string>(&found)) {
        return *problem;
    }
    const StepGrammar& grammar = *std::get<const StepGrammar*>(found);
    // One space in "expect text" makes two keyword words, so the reader starts at the third word
    // of the line.
    auto keywordWords = static_cast<std::size_t>(std::ranges::count(grammar.keyword, ' ') + 1);
    StepReader reader(line, words.subspan(keywordWords), grammar.usage);
    Step step = grammar.read(reader);
    // finish() comes before error() is asked, so a problem it notes still fails the step.
    reader.finish();
    if (reader.error()) {
        return *reader.error();
    }
    return step;
}

// Adds the line's step, if it has one; a line that does not parse gives what is wrong with it.
std::optional<std::string> readLine(int line, std::string_view text, std::vector<Step>& steps) {
    auto words = splitScriptLine(text);
    if (auto* problem = std::get_if<std::string>(&words)) {
        return *problem;
    }
    const auto& found = std::get<std::vector<ScriptWord>>(words);
    // A blank line or a mere comment is no error and adds nothing.
    if (found.empty()) {
        return std::nullopt;
    }
    auto step = parseStep(line, found);
    if (auto* problem = std::get_if<std::string>(&step)) {
        return *problem;
    }
    steps.push_back(std::get<Step>(std::move(step)));
    return std::nullopt;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int lineOf(const Step& step) {
    // Works for any kind of step because each has a `line` member; a new kind without one does not
    // compile.
    return std::visit([](const auto& s) { return s.line; }, step);
}

ParsedScript parseScript(std::string_view text, std::string_view file) {
    // Left in place, the mark would stick to the first word and no keyword would match it.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    Script script{std::string(file), {}};
    for (int line = 1; !text.empty(); ++line) {
        auto end = text.find('\n');
        std::string_view content = text.substr(0, end);
        // A last line without a newline takes all that is left; otherwise the newline goes with
        // its line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (auto problem = readLine(line, content, script.steps)) {
            return ScriptError{script.file + ":" + std::to_string(line) + ": " + *problem};
        }
    }
    return script;
}

ParsedScript loadScript(const std::filesystem::path& file) {
    // The stream closes itself on each of the returns below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                                           std::fclose);
    std::string name = file.string();
    if (!stream) {
        return ScriptError{name + ": cannot be opened: " + std::strerror(errno)};
    }
    // A device or a pipe may never end (/dev/zero); checked on what was opened, not on the name.
    struct stat opened {};
    if (fstat(fileno(stream.get()), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return ScriptError{name + ": is not a regular file"};
    }
    const std::string tooLarge = name + ": is larger than " +
                                 std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                                 " MiB; a script is a text file of steps";
    // A file already too large is refused before any of it is read.
    if (static_cast<std::uintmax_t>(opened.st_size) > kMaxScriptBytes) {
        return ScriptError{tooLarge};
    }
    std::string text;
    char buffer[4096];
    // fread() gives 0 at the end of the file and on an error alike, so ferror() is asked after the
    // loop to tell them apart.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, stream.get())) {
        text.append(buffer, read);
        // It may grow while it is read.
        if (text.size() > kMaxScriptBytes) {
            return ScriptError{tooLarge};
        }
    }
    if (std::ferror(stream.get())) {
        return ScriptError{name + ": cannot be read: " + std::strerror(errno)};
    }
    return parseScript(text, name);
}

}  // namespace zarvolt::program
