// quorvale-record: tells what a play record holds, for a developer looking at a bug report
// before (or instead of) replaying it. Reads the record only.
//
//   quorvale-record FILE            the play: seed, version, language, how it started and
//                                   ended, its length, frames, checkpoints, events in all
//   quorvale-record FILE --events   also every input event and channel value, one a line:
//                                   seconds of play, frame, what
//   quorvale-record FILE --save     also the starting save, key<TAB>type<TAB>value
//
// Exit codes: 0 done, 2 a bad command line or a record that cannot be read.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/replay/RecordText.h"
#include "engine/replay/Recording.h"

namespace {

// Pads the number to nine characters so the times line up down the listing: 12.5 becomes "
// 12.500 s".
std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%9.3f s", t);
    return text;
}

// Gives the event as text without its time, which main puts in front. Typed text and pad names
// pass through a JSON dump, which quotes them and escapes newlines, so an event stays on one line.
std::string Describe(const engine::InputEvent& e) {
    using Type = engine::InputEvent::Type;
    // Shared by the pointer and wheel cases. Returning it builds a std::string, so the characters
    // are copied out before the buffer goes away.
    char text[96];
    switch (e.type) {
        case Type::Key:
            // The repeat flag counts only while the key is down; a release reads "up" whatever the
            // flag holds.
            return "key " + std::string(engine::Input::NameOf(e.key)) +
                   (e.down ? (e.repeat ? " repeat" : " down") : " up");
        case Type::Pad:
            return "pad " + std::to_string(e.source) + " " + std::string(engine::Input::NameOf(e.button)) +
                   (e.down ? " down" : " up");
        case Type::PadRemoved: return "pad " + std::to_string(e.source) + " removed";
        case Type::Pointer: {
            const char* kind = e.pointer.kind == engine::PointerEvent::Kind::Down ? "down"
                               : e.pointer.kind == engine::PointerEvent::Kind::Up ? "up"
                                                                                  : "move";
            std::snprintf(text, sizeof text, "pointer %d %s at %.1f, %.1f", e.pointer.id, kind, e.pointer.position.x,
                          e.pointer.position.y);
            return text;
        }
        case Type::Text: return "text " + nlohmann::json(e.text).dump();
        case Type::Composing: return "composing " + nlohmann::json(e.text).dump();
        case Type::Wheel: std::snprintf(text, sizeof text, "wheel %g", e.notches); return text;
        case Type::FocusLost: return "focus lost";
        case Type::FocusGained: return "focus gained";
        case Type::PadAdded: {
            const char* layout = e.layout == engine::GamepadLayout::Shapes           ? "shapes"
                                 : e.layout == engine::GamepadLayout::SwappedLetters ? "swapped letters"
                                                                                     : "letters";
            return "pad " + std::to_string(e.source) + " added: " + nlohmann::json(e.text).dump() + " (" + layout + ")";
        }
        // Names the pad only; where the stick stands is printed by main from the frame's own
        // input.
        case Type::PadMoved: return "pad " + std::to_string(e.source) + " stick pushed";
    }
    // Reached only by a type that has no case above.
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    bool events = false;
    bool save = false;
    CLI::App cli{"Tells what a Quorvale play record holds"};
    cli.add_option("FILE", file, "the record (replays/*.qvr beside the save, or a report's record.qvr)")->required();
    cli.add_flag("--events", events, "list every input event and channel value");
    cli.add_flag("--save", save, "list the starting save");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the help or the error itself and returns 0 for help. Its various error
        // codes all become 2, the one code promised for a bad command line.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    const engine::RecordingRead read = engine::ReadRecording(file);
    if (!read.recording) {
        std::cerr << "quorvale-record: " << read.error << "\n";
        return 2;
    }
    const engine::Recording& r = *read.recording;
    std::size_t eventCount = 0;
    // Counts input events only; channel values are left out of this total although --events lists
    // them too.
    for (const engine::RecordedFrame& f : r.frames) eventCount += f.input.events.size();
    // Frames count from 1, so the time before frame size + 1 is the length of the whole play:
    // three frames ask for TimeBefore(4). A written end takes precedence over the cut-off note.
    std::cout << "game: " << engine::RecordText::Field(r.header, "game") << " "
              << engine::RecordText::Field(r.header, "version") << ", seed "
              << engine::RecordText::Field(r.header, "seed") << ", language "
              << engine::RecordText::Field(r.header, "language") << ", development "
              << engine::RecordText::Field(r.header, "development") << ", first scene "
              << engine::RecordText::Field(r.header, "scene") << "\n"
              << "recorded: " << engine::RecordText::Field(r.header, "started") << " ("
              << engine::RecordText::Field(r.header, "mode") << ")\n"
              << "length: " << r.frames.size() << " frames, " << Seconds(r.TimeBefore(r.frames.size() + 1))
              << " of play, " << eventCount << " input events, " << r.checkpoints.size() << " checkpoints\n"
              << "ended: "
              << (r.end         ? r.end->dump()
                  : read.cutOff ? "cut off inside an entry"
                                : "(no end written)")
              << "\n";
    // A record without a "save" entry lists nothing, and entries that are not arrays of three are
    // skipped. Dumping each part as JSON escapes tabs inside it, so the tabs printed here remain
    // the only column breaks.
    if (save)
        for (const nlohmann::json& e : r.header.value("save", nlohmann::json::array()))
            if (e.is_array() && e.size() == 3)
                std::cout << e[0].dump() << "\t" << e[1].dump() << "\t" << e[2].dump() << "\n";
    if (!events) return 0;
    // Index of the next checkpoint to print. It only moves forward beside the frames, so the
    // checkpoints must be in frame order: one whose frame never matches would hold back those
    // after it.
    std::size_t next = 0;
    // Seconds of play before the current frame. It grows only after the frame's input is printed,
    // so with frames of 0.5 s the events of frame 2 show 0.500 and its checkpoint shows 1.000.
    double t = 0.0;
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        const engine::RecordedFrame& f = r.frames[i];
        const std::string at = Seconds(t) + "  frame " + std::to_string(i + 1) + "  ";
        for (const auto& [name, value] : f.channels) std::cout << at << name << " " << value.dump() << "\n";
        for (const engine::InputEvent& e : f.input.events) std::cout << at << Describe(e) << "\n";
        // Stick, pad connection and virtual stick are states held in every frame, so only a change
        // from the frame before is printed. Frame 1 is compared with a default FrameInput, which
        // makes a state already set at the start show up.
        const engine::FrameInput* before = i > 0 ? &r.frames[i - 1].input : nullptr;
        const engine::FrameInput none;
        if (!before) before = &none;
        if (f.input.stick.x != before->stick.x || f.input.stick.y != before->stick.y)
            std::cout << at << "stick " << f.input.stick.x << ", " << f.input.stick.y << "\n";
        if (f.input.padConnected != before->padConnected)
            std::cout << at << (f.input.padConnected ? "a gamepad connected\n" : "no gamepad connected\n");
        const auto& drag = f.input.virtualStick;
        // The presence test must come first: once both sides agree and drag is set, the previous
        // value is set too and may be dereferenced.
        if (drag.has_value() != before->virtualStick.has_value() ||
            (drag && (drag->degrees != before->virtualStick->degrees || drag->pixels != before->virtualStick->pixels))) {
            if (drag) std::cout << at << "virtual stick " << drag->degrees << " degrees, " << drag->pixels << " px\n";
            else std::cout << at << "virtual stick off\n";
        }
        if (f.input.quit) std::cout << at << "window closed\n";
        t += f.seconds;
        // Prints every checkpoint taken on this frame. The switch back to std::dec matters because
        // the stream keeps its base: without it, a later checkpoint on frame 10 would be shown as
        // frame "a".
        for (; next < r.checkpoints.size() && r.checkpoints[next].frame == i + 1; ++next)
            std::cout << Seconds(t) << "  frame " << i + 1 << "  checkpoint " << std::hex
                      << r.checkpoints[next].state.hash << std::dec << " (after the frame)\n";
    }
    return 0;
}
