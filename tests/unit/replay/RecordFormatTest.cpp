// The record format: everything a frame took in comes back exactly (floats by their bits),
// an unchanged frame length or stick costs nothing, a record cut off anywhere reads up to
// its last whole entry, and a damaged one is refused with the offset of the bad entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Time.h"
#include "engine/replay/Recording.h"

using engine::FrameInput;
using engine::InputEvent;
using engine::Key;
using engine::PointerEvent;
using engine::RecordedCheckpoint;
using engine::RecordedFrame;
using engine::Recording;
using nlohmann::json;

namespace {

// Builds one record holding every kind of entry, encodes and parses it, and compares the two; then
// it cuts and damages the bytes to see what the parser still accepts. Frame and Sample make the
// data, and SameInput compares what a frame took in. Encoding depends on order: a frame's length,
// stick and checkpoint are written against the previous ones, so the parser needs the entries from
// the start. Parsing gives either a recording or an error text.
RecordedFrame Frame(double seconds, std::vector<InputEvent> events = {}) {
    RecordedFrame f;
    f.seconds = seconds;
    f.input.events = std::move(events);
    return f;
}

// A record with every kind of entry in it.
Recording Sample() {
    // Six frames in all: two full of events, then four that differ in length. The checkpoints and
    // the end entry count on that number.
    Recording r;
    // The seed is the largest unsigned 64-bit value; passing it through a double or a signed
    // integer would change it.
    r.header = {{"game", "Quorvale"}, {"seed", 18446744073709551615ull}, {"save", json::array({{"0_lv", "i", 3}})}};
    r.frames.push_back(
        Frame(1.0 / 60.0, {InputEvent::KeyChange(Key::Z, true, false), InputEvent::KeyChange(Key::Right, true, true),
                           InputEvent::Pointer({PointerEvent::Kind::Down, 0, {640.5f, 360.25f}}),
                           InputEvent::Pointer({PointerEvent::Kind::Move, 3, {-1.0f, 1e-7f}})}));
    r.frames.push_back(Frame(
        1.0 / 60.0,
        {InputEvent::Typed(InputEvent::Type::Text, "한글 text"), InputEvent::Typed(InputEvent::Type::Composing, "ㅎ"),
         InputEvent::PadChange(engine::GamepadButton::West, true, 2), InputEvent::PadGone(2), InputEvent::Wheel(-1.5f),
         InputEvent::Of(InputEvent::Type::FocusLost), InputEvent::Of(InputEvent::Type::FocusGained),
         InputEvent::PadArrived(3, "Pad 한", engine::GamepadLayout::SwappedLetters),
         InputEvent::Of(InputEvent::Type::PadMoved)}));
    r.frames.back().input.stick = {0.25f, -0.999f};
    r.frames.back().input.padConnected = true;
    r.frames.back().input.virtualStick = engine::StickDrag{90.0f, 60.0f};
    // Channel data is free-form JSON, one value plain and one nested, and has to come back equal.
    r.frames.back().channels = {{"documents", 2}, {"set", {{"path", "record.hp"}, {"value", 5}}}};
    // Window frames of whole ticks, the longest frame, an empty one and one no tick matches.
    for (double s : {1003.0 / 60000.0, 0.25, 0.0, 0.0123456789}) {
        // At 60,000 ticks a second these are 1003, 15,000 and 0 ticks. The last is about 740.74
        // ticks, so it has to be stored as the double itself.
        r.frames.push_back(Frame(s));
        // Takes over stick, pad and drag from the second frame, so these frames exercise the case
        // where nothing changed; only the events and channels are dropped.
        r.frames.back().input = r.frames[1].input;
        r.frames.back().input.events.clear();
        r.frames.back().channels.clear();
    }
    // Going from a drag to none is a change too and must be written, or the reader would carry the
    // old drag on.
    r.frames.back().input.virtualStick.reset();
    r.frames.back().input.quit = true;
    engine::StateCheckpoint a{0x1122334455667788ull, {{"player", 1u}, {"record", 2u}}};
    engine::StateCheckpoint b{0x99ull, {{"player", 1u}, {"monsters", 7u}}};  // record gone, monsters new
    // Frames count from 1, so these belong to the second and the last frame. The second checkpoint
    // keeps player, loses record and gains monsters, which covers all three kinds of difference.
    r.checkpoints = {{2, a}, {6, b}};
    r.end = json{{"reason", "quit"}, {"frames", 6}};
    return r;
}

// Compares what two frames took in, field by field. The stick, pointer positions and wheel notches
// are compared as bytes, because == would call 0.0 and -0.0 equal and a NaN different from itself.
bool SameInput(const FrameInput& a, const FrameInput& b) {
    if (a.events.size() != b.events.size()) return false;
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const InputEvent& x = a.events[i];
        const InputEvent& y = b.events[i];
        if (x.type != y.type || x.key != y.key || x.down != y.down || x.repeat != y.repeat || x.button != y.button ||
            x.source != y.source || x.pointer.kind != y.pointer.kind || x.pointer.id != y.pointer.id ||
            std::memcmp(&x.pointer.position, &y.pointer.position, sizeof(engine::Vec2)) != 0 || x.text != y.text ||
            std::memcmp(&x.notches, &y.notches, sizeof(float)) != 0 || x.layout != y.layout)
            return false;
    }
    const bool sticks = a.virtualStick.has_value() == b.virtualStick.has_value() &&
                        (!a.virtualStick || (a.virtualStick->degrees == b.virtualStick->degrees &&
                                             a.virtualStick->pixels == b.virtualStick->pixels));
    return std::memcmp(&a.stick, &b.stick, sizeof(engine::Vec2)) == 0 && a.padConnected == b.padConnected && sticks &&
           a.quit == b.quit;
}

}  // namespace

TEST(RecordFormat, EveryEntryReadsBackExactly) {
    const Recording r = Sample();
    const engine::RecordingRead read = engine::ParseRecording(r.Encode());
    ASSERT_TRUE(read.recording) << read.error;
    const Recording& back = *read.recording;
    EXPECT_FALSE(read.cutOff);
    EXPECT_EQ(back.header, r.header);
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared by bits, since a replay that sums slightly different lengths would drift from
        // the game it recorded.
        EXPECT_EQ(std::memcmp(&back.frames[i].seconds, &r.frames[i].seconds, sizeof(double)), 0)
            << back.frames[i].seconds;
        EXPECT_TRUE(SameInput(back.frames[i].input, r.frames[i].input));
        EXPECT_EQ(back.frames[i].channels, r.frames[i].channels);
    }
    ASSERT_EQ(back.checkpoints.size(), 2u);
    EXPECT_EQ(back.checkpoints[0].frame, 2u);
    EXPECT_EQ(back.checkpoints[0].state.hash, r.checkpoints[0].state.hash);
    EXPECT_EQ(back.checkpoints[0].state.sections, r.checkpoints[0].state.sections);
    EXPECT_EQ(back.checkpoints[1].state.sections, r.checkpoints[1].state.sections) << "changes only, removals too";
    EXPECT_EQ(back.end, r.end);
    // TimeBefore leaves out the frame it is asked about. Two frames of 1/60 second come before the
    // third; its own 1003 ticks are not in the sum.
    EXPECT_DOUBLE_EQ(back.TimeBefore(3), 2.0 / 60.0);
}

TEST(RecordFormat, AnUnchangedFrameCostsOneByte) {
    // What a minute of play costs: an idle headless frame is one byte, an idle window frame
    // two (its length in ticks near 1/60 s), a key press five more.
    engine::RecordEncoder e;
    // One encoder serves the whole test, because the sizes below depend on what it wrote before.
    // The same length costs 2 bytes the first time and 1 when repeated.
    e.Start({});
    FrameInput idle;
    EXPECT_EQ(e.Frame(1.0 / 60.0).size(), 2u) << "the first frame says its length";
    EXPECT_EQ(e.Frame(1.0 / 60.0).size(), 1u);
    // Idle input equals the encoder's starting state, so no entry is written for it at all.
    EXPECT_EQ(e.Input(idle).size(), 0u);
    EXPECT_EQ(e.Frame(1004.0 / 60000.0).size(), 2u);
    FrameInput key;
    key.events.push_back(InputEvent::KeyChange(Key::Z, true, false));
    EXPECT_EQ(e.Input(key).size(), 5u);
}

TEST(RecordFormat, ARecordCutOffAnywhereReadsUpToItsLastWholeEntry) {
    Recording r = Sample();
    // Without the end entry the record is like one whose game stopped suddenly, and its last entry
    // is the checkpoint of frame 6.
    r.end.reset();
    const std::string bytes = r.Encode();
    // A fresh encoder writes the same header again, which gives the offset where the entries
    // begin.
    const std::size_t headerEnd = engine::RecordEncoder{}.Start(r.header).size();
    std::size_t lastFrames = 0;
    // Tries each cut, from the bare header with no frames to one byte short of the whole. A longer
    // piece may never yield fewer frames than a shorter one.
    for (std::size_t n = headerEnd; n < bytes.size(); ++n) {
        const engine::RecordingRead read = engine::ParseRecording(std::string_view(bytes).substr(0, n));
        ASSERT_TRUE(read.recording) << n << ": " << read.error;
        EXPECT_GE(read.recording->frames.size(), lastFrames) << n;
        lastFrames = read.recording->frames.size();
    }
    // Even the longest cut has all six frames, since the missing byte costs only the checkpoint
    // after them.
    EXPECT_EQ(lastFrames, r.frames.size());
    EXPECT_FALSE(engine::ParseRecording(std::string_view(bytes).substr(0, headerEnd - 1)).recording)
        << "without its whole header a record is nothing";
}

TEST(RecordFormat, ADamagedRecordIsRefusedWithWhereAndWhy) {
    const std::string good = Sample().Encode();
    // The offset just behind the header. Anything inserted here is read before the sample's own
    // first frame.
    const std::size_t body = engine::RecordEncoder{}.Start(Sample().header).size();
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // Each call works on its own copy, so a case has one fault only and the good bytes stay whole
    // for the next.
    auto at = [&](std::size_t offset, std::string insert) {
        std::string b = good;
        b.insert(offset, insert);
        return b;
    };
    std::string newer = good;
    newer[5] = 2;
    // The byte strings that contain a zero are given with their length; built from the literal
    // alone, they would end at the first zero. Two of these faults are about order: input needs a
    // frame before it, and a frame that repeats a length needs an earlier length. The checkpoint
    // is refused because frame 9 has not been reached.
    const Case cases[] = {
        {"not a record", "PK\x03\x04 a zip file", "not a play record"},
        {"a newer format", newer, "record format 2"},
        {"an unknown entry", at(body, std::string("\x11\x00\x55", 3)), "unknown entry 0x55"},
        {"input before any frame", at(body, std::string("\x20\x01\x08", 3)), "before the first frame"},
        {"a key no game has", at(body, std::string("\x11\x00\x20\x01\x01\x7f\x01", 7)), "input event no game writes"},
        {"a first frame as long as none", at(body, "\x10"), "repeats no earlier one"},
        {"a frame of minus a second", at(body, std::string("\x11\x9f\x9d\x07", 4)), "a frame of"},
        {"a checkpoint of another frame", at(body, std::string("\x11\x00\x40\x09", 4) + std::string(10, '\0')),
         "a checkpoint of frame 9"},
        {"more after the end", good + "\x10", "more after the end"},
    };
    for (const Case& c : cases) {
        const engine::RecordingRead read = engine::ParseRecording(c.bytes);
        EXPECT_FALSE(read.recording) << c.name;
        // Only a part of the message is looked for, so the wording and offset around it may
        // change.
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(RecordFormat, WindowFramesAreWholeTicks) {
    struct Case {
        double real;
        long long ticks;
    };
    // Lengths are rounded to whole ticks: 0.016671 seconds is 1000.26 ticks and becomes 1000, and
    // 0.0167 is 1002. Negative time gives 0, and 3 seconds is held to 15,000 ticks, a quarter of a
    // second, so a long stall does not become one huge frame.
    const Case cases[] = {{1.0 / 60.0, 1000}, {0.016671, 1000}, {0.0167, 1002}, {-0.5, 0}, {0.25, 15000}, {3.0, 15000}};
    for (const Case& c : cases) EXPECT_EQ(engine::Clock::Ticks(c.real), c.ticks) << c.real;
    // Compared exactly on purpose: 1000 ticks must give the same double as 1.0 / 60.0.
    EXPECT_EQ(1000.0 / engine::Clock::kTicksPerSecond, 1.0 / 60.0) << "a headless frame is whole ticks too";
}
