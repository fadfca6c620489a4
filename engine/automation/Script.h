#pragma once
// The automation interface's script: one command a line, '#' starts a comment.
//
//   wait SECONDS          frames N              tap NAME_OR_PATH
//   stick DEGREES [PX]    stick off             key NAME
//   hold KEY              release KEY
//   type TEXT             set PATH VALUE (development mode only)
//   expect PATH OP VALUE  (OP: == != < <= > >= contains)
//   dump FILE             screenshot FILE
//   include FILE          (the commands of another script, relative to this one's folder)
//   repeat N ... end      (the commands between, N times)
//   hover NAME_OR_PATH    (the mouse rests on it)
//   pad BUTTON            (a gamepad button pressed for one frame: South, East, ..., RightTrigger)
//   drag NAME_OR_PATH DX DY (pressed at its centre, moved DX, DY reference pixels over 6
//                         frames, let go)
//
// VALUE is a JSON literal (12, true, "Map"); a bare word reads as a text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Hover,
        Stick,
        StickOff,
        Key,
        Hold,
        Release,
        Type,
        Set,
        Expect,
        Dump,
        Screenshot,
        Pad,
        Drag,
        Gamepad
    };
    Kind kind = Kind::Wait;
    std::string file;  // the script it was read from (an included one, perhaps)
    int line = 0;
    std::string text;            // the line as written, for messages
    double seconds = 0.0;        // wait
    int frames = 0;              // frames
    float degrees = 0.0f;        // stick
    float pixels = 60.0f;        // stick
    float dx = 0.0f, dy = 0.0f;  // drag
    std::string target;          // tap target, key name, typed text, path, file
    std::string op;              // expect operator
    nlohmann::json value;        // set / expect value
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

/// Parse result: a script, or every malformed line as "file:line: message".
struct ScriptParse {
    std::optional<Script> script;
    std::vector<std::string> errors;
};

/// Parses script text. `allowSet` is true in development mode only. Included files are
/// read relative to the folder of `file`.
ScriptParse ParseScript(const std::string& text, const std::string& file, bool allowSet);
/// Reads and parses a script file.
ScriptParse LoadScript(const std::string& file, bool allowSet);
/// A value as scripts write it: a JSON literal, else the bare text.
nlohmann::json ParseScriptValue(const std::string& text);
/// `text` safe to print on one line of a terminal: control characters (and DEL) are shown
/// as \t, \r or \xNN instead of being written raw.
std::string EscapeControls(std::string_view text);

}  // namespace engine
