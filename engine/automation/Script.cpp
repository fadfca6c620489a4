/*
 * Turns script text into a flat list of commands that can be run from first to last with no
 * further parsing. ParseScript starts the list of files being read and hands the text to
 * ParseInto, which calls itself for an include and so puts the included commands exactly where the
 * include stood. A repeat block is unrolled into copies once its end is reached. Malformed lines
 * add a message and parsing goes on, so one run reports them all, but a script is handed out only
 * when there are no messages. LoadScript only adds reading the file.
 */
#include "engine/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {
namespace {

// The carriage return counts as blank so that lines from a file with CRLF endings read the same as
// others. Once `b` is found, `e` is found too, so the length is at least 1.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A '#' starts a comment at the start of a line or after a blank, outside quotes.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        // With `type a#b # note` the first '#' follows a letter and stays, the second follows a
        // blank and cuts, leaving `type a#b ` for the caller to trim. The test for `i == 0` also
        // keeps `line[i - 1]` inside the string.
        if (c == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

// Splits off the first word; `rest` gets what follows, trimmed.
std::string FirstWord(const std::string& s, std::string& rest) {
    // Expects `s` without leading blanks, otherwise the first word comes out empty. `rest` must be
    // a different string from `s`, because it is written before `s` is read for the result.
    auto space = s.find_first_of(" \t");
    if (space == std::string::npos) {
        rest.clear();
        return s;
    }
    rest = Trim(s.substr(space + 1));
    return s.substr(0, space);
}

// Accepts a number only if it fills the whole string: "1.5s" stops at the 's' and is refused.
// `out` may already have been written by then, so callers must not use it after false. The decimal
// sign is a point whatever the locale.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "2.5" stops at the point and is refused, and a number too large for an int comes back as a range
// error.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

const char* kOperators[] = {"==", "!=", "<=", ">=", "<", ">", "contains"};

}  // namespace

std::string EscapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass the `<
        // 0x20` test, so they would be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // High half first: the escape byte 0x1b gives '1' and then 'b', shown as \x1b. A
            // newline takes this path too and becomes \x0a.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

nlohmann::json ParseScriptValue(const std::string& text) {
    // The last argument turns exceptions off, so text that is not JSON comes back as a discarded
    // value. The whole text has to be one literal: `12` is a number, while `12 apples` fails and
    // is kept as a string.
    nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
    if (v.is_discarded()) return text;
    return v;
}

namespace {

// Nested includes deeper than this are taken for a loop.
constexpr std::size_t kMaxIncludes = 16;
// Longer repeats are taken for a typing mistake.
constexpr int kMaxRepeat = 100000;

// Parses `text` (read from `file`) onto `out`, following includes; `including` holds the
// files being read, outermost first, so that a file including itself is refused.
void ParseInto(const std::string& text, const std::string& file, bool allowSet, std::vector<std::string>& including,
               std::vector<ScriptCommand>& out, std::vector<std::string>& errors) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Messages quote the line's words, which may hold anything: shown escaped.
    auto fail = [&](const std::string& message) {
        errors.push_back(EscapeControls(file) + ":" + std::to_string(lineNo) + ": " + EscapeControls(message));
    };
    // A byte-order mark that an editor put in front of the first line is not part of it.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(kByteOrderMark))
        in.seekg(static_cast<std::streamoff>(kByteOrderMark.size()));
    // Open repeat blocks: where each starts in `out`, how often it runs and its line.
    struct Block {
        // An index rather than an iterator, since `out` may move its storage as commands are
        // added.
        std::size_t start;
        int count;
        int line;
    };
    // A stack, so `end` closes the innermost block. It belongs to this call, so a repeat has to
    // end in the file that opened it.
    std::vector<Block> blocks;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(StripComment(raw));
        if (line.empty()) continue;
        std::string rest;
        std::string word = FirstWord(line, rest);
        ScriptCommand c;
        c.file = file;
        c.line = lineNo;
        c.text = line;
        if (word == "include") {
            if (rest.empty()) {
                fail("include needs a file name");
                continue;
            }
            // Relative to the including script's folder.
            const std::filesystem::path path = std::filesystem::path(file).parent_path() / rest;
            // Normalised so that different spellings of one file compare equal: from
            // "tests/a.txt", both `b.txt` and `../tests/b.txt` give "tests/b.txt".
            const std::string name = path.lexically_normal().generic_string();
            // Only files still being read count, so a script may include the same file twice in a
            // row. The depth limit also stops loops that the names do not show, such as those
            // through links: with 16 files open, another is refused.
            if (std::find(including.begin(), including.end(), name) != including.end() ||
                including.size() >= kMaxIncludes) {
                fail("include \"" + rest + "\" would include itself");
                continue;
            }
            std::ifstream included(path);
            if (!included) {
                fail("include: cannot open \"" + rest + "\"");
                continue;
            }
            std::stringstream content;
            content << included.rdbuf();
            // Kept on the list only while its text is parsed. `allowSet` is passed on, so an
            // included script gets no more rights than the one that includes it.
            including.push_back(name);
            ParseInto(content.str(), name, allowSet, including, out, errors);
            including.pop_back();
            continue;
        }
        if (word == "repeat") {
            int count = 0;
            // A refused count opens no block, so the matching `end` is reported as well.
            if (!ParseInt(rest, count) || count < 1 || count > kMaxRepeat) {
                fail("repeat needs a count of 1 to " + std::to_string(kMaxRepeat));
                continue;
            }
            blocks.push_back({out.size(), count, lineNo});
            continue;
        }
        if (word == "end" && rest.empty()) {
            if (blocks.empty()) {
                fail("end without repeat");
                continue;
            }
            // Copied, because a reference to the last element would dangle after pop_back.
            const Block block = blocks.back();
            blocks.pop_back();
            // The body is copied out first, since a vector may not insert a range of its own
            // elements. It already stands in `out` once, so the loop starts at 1: two commands
            // with a count of 3 gain four more and make six. Inner blocks end first and are copied
            // already unrolled.
            const std::vector<ScriptCommand> once(out.begin() + static_cast<std::ptrdiff_t>(block.start), out.end());
            for (int i = 1; i < block.count; ++i) out.insert(out.end(), once.begin(), once.end());
            continue;
        }
        if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!ParseDouble(rest, c.seconds) || c.seconds < 0) {
                fail("wait needs seconds (a number of 0 or more)");
                continue;
            }
        } else if (word == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            if (!ParseInt(rest, c.frames) || c.frames < 0) {
                fail("frames needs a whole number of 0 or more");
                continue;
            }
        } else if (word == "tap" || word == "hover") {
            c.kind = word == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Hover;
            c.target = rest;
            if (rest.empty()) {
                fail(word + " needs an object name or path");
                continue;
            }
        } else if (word == "stick") {
            std::string px;
            std::string deg = FirstWord(rest, px);
            // `stick off 5` does not match here and then fails below, because "off" is not a
            // number.
            if (deg == "off" && px.empty()) {
                c.kind = ScriptCommand::Kind::StickOff;
            } else {
                c.kind = ScriptCommand::Kind::Stick;
                // 60 pixels apply when the second number is left out: `stick 90` pulls 60 pixels
                // at 90 degrees.
                double d = 0, p = 60;
                if (!ParseDouble(deg, d) || (!px.empty() && (!ParseDouble(px, p) || p < 0))) {
                    fail("stick needs DEGREES [PIXELS] or off");
                    continue;
                }
                c.degrees = static_cast<float>(d);
                c.pixels = static_cast<float>(p);
            }
        } else if (word == "key") {
            c.kind = ScriptCommand::Kind::Key;
            c.target = rest;
            // The name is kept as text and looked up again when the command runs. Refusing unknown
            // names here means that the later lookup needs no test of its own.
            if (Input::KeyFromName(rest) == Key::Unknown) {
                fail("unknown key \"" + rest + "\"");
                continue;
            }
        } else if (word == "pad") {
            c.kind = ScriptCommand::Kind::Pad;
            c.target = rest;
            // The runner dereferences the result of the same lookup without a test, so no unknown
            // button may get past this point.
            if (!Input::GamepadButtonFromName(rest)) {
                fail("unknown gamepad button \"" + rest + "\"");
                continue;
            }
        } else if (word == "gamepad") {
            // A pad plugged in: its family's button labels ("letters", "shapes", "swapped").
            c.kind = ScriptCommand::Kind::Gamepad;
            c.target = rest;
            // The runner takes any label other than "shapes" and "swapped" as letters, so a
            // misspelt one has to be caught here.
            if (rest != "letters" && rest != "shapes" && rest != "swapped") {
                fail("gamepad needs letters, shapes or swapped");
                continue;
            }
        } else if (word == "drag") {
            // The name comes first and may hold no spaces; the last two words are the move.
            std::istringstream words(rest);
            std::string name, x, y, extra;
            // Words that are missing stay empty, and ParseDouble refuses an empty string, so `drag
            // Box 10` fails on `y`. A fourth word lands in `extra` and is refused too.
            words >> name >> x >> y >> extra;
            double dx = 0, dy = 0;
            if (name.empty() || !ParseDouble(x, dx) || !ParseDouble(y, dy) || !extra.empty()) {
                fail("drag needs NAME_OR_PATH DX DY");
                continue;
            }
            c.kind = ScriptCommand::Kind::Drag;
            c.target = name;
            c.dx = static_cast<float>(dx);
            c.dy = static_cast<float>(dy);
        } else if (word == "hold" || word == "release") {
            c.kind = word == "hold" ? ScriptCommand::Kind::Hold : ScriptCommand::Kind::Release;
            c.target = rest;
            if (Input::KeyFromName(rest) == Key::Unknown) {
                fail("unknown key \"" + rest + "\"");
                continue;
            }
        } else if (word == "type") {
            c.kind = ScriptCommand::Kind::Type;
            nlohmann::json v = ParseScriptValue(rest);
            // Quotes let a text keep blanks at its ends or hold escapes. Any other JSON is typed
            // as written: `type 12` types the characters 12, not a number.
            c.target = v.is_string() ? v.get<std::string>() : rest;
        } else if (word == "set") {
            c.kind = ScriptCommand::Kind::Set;
            if (!allowSet) {
                fail("set is available only with --dev");
                continue;
            }
            std::string value;
            // Only the path is split off, so the value may hold spaces.
            c.target = FirstWord(rest, value);
            if (c.target.empty() || value.empty()) {
                fail("set needs PATH VALUE");
                continue;
            }
            c.value = ParseScriptValue(value);
        } else if (word == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            std::string afterPath, value;
            c.target = FirstWord(rest, afterPath);
            c.op = FirstWord(afterPath, value);
            bool known = false;
            // Whole words are compared, so "<" cannot match the start of "<=" and the order of the
            // list does not matter.
            for (const char* op : kOperators) known = known || c.op == op;
            if (c.target.empty() || !known || value.empty()) {
                fail("expect needs PATH OP VALUE with OP one of == != < <= > >= contains");
                continue;
            }
            c.value = ParseScriptValue(value);
        } else if (word == "dump" || word == "screenshot") {
            c.kind = word == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            c.target = rest;
            if (rest.empty()) {
                fail(word + " needs a file name");
                continue;
            }
        } else {
            fail("unknown command \"" + word + "\"");
            continue;
        }
        // Reached only by a command that passed its checks; the branches that fail skip it with
        // `continue`.
        out.push_back(std::move(c));
    }
    // Blocks still open after the last line. The message is built by hand because `fail` would
    // name the last line read, not the line of the repeat.
    for (const Block& block : blocks)
        errors.push_back(EscapeControls(file) + ":" + std::to_string(block.line) + ": repeat without end");
}

}  // namespace

ScriptParse ParseScript(const std::string& text, const std::string& file, bool allowSet) {
    ScriptParse result;
    Script script;
    script.file = file;
    // The script itself is the first entry, in the same normal form as the includes, so a file
    // that names itself is refused at once.
    std::vector<std::string> including{std::filesystem::path(file).lexically_normal().generic_string()};
    ParseInto(text, file, allowSet, including, script.commands, result.errors);
    // All or nothing: one bad line, even in an included file, leaves `script` empty. A text with
    // no commands at all is still a valid script.
    if (result.errors.empty()) result.script = std::move(script);
    return result;
}

ScriptParse LoadScript(const std::string& file, bool allowSet) {
    std::ifstream in(file);
    if (!in) {
        ScriptParse r;
        // No line number here, as no line was read.
        r.errors.push_back(EscapeControls(file) + ": cannot open the script");
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), file, allowSet);
}

}  // namespace engine
