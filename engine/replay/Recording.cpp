/*
 * Defines the byte format of a play record from both sides. RecordEncoder turns each frame, its
 * input and its checkpoints into small tagged entries, and RecordParser reads them back into a
 * Recording, so the field order of writer and reader must agree. Both sides keep memory between
 * entries (the last frame length, held input, section names and hashes), so entries make sense
 * only when read from the start and in order. A file is the magic letters, a format number and a
 * header, then frames, each followed by what belongs to it, and at most one end entry.
 */
#include "engine/replay/Recording.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/Time.h"
#include "engine/replay/RecordCodec.h"

namespace engine {
namespace record_entry {

constexpr std::string_view kMagic = "QVREC";

// These values are the first byte of each entry on disk, so changing one makes existing records
// unreadable.
enum Tag : std::uint8_t {
    kHeader = 0x01,
    kFrameSame = 0x10,   // a frame as long as the one before
    kFrameTicks = 0x11,  // zigzag(ticks - 1000): whole ticks of the clock
    kFrameExact = 0x12,  // any other length, as a double
    kEvents = 0x20,
    kStick = 0x21,
    kPads = 0x22,
    kVirtualStick = 0x23,
    kQuit = 0x24,
    kChannel = 0x30,
    kCheckpoint = 0x40,
    kEnd = 0x7f,
};

// Ticks of a frame of exactly 1/60 s, written as 0.
constexpr long long kUsualTicks = Clock::kTicksPerSecond / 60;

// Upper bounds handed to Text when reading: 256 MiB, 16 MiB, 1 MiB and 256 bytes. The end entry is
// read with the channel's bound.
constexpr std::size_t kMaxHeader = std::size_t{256} << 20;
constexpr std::size_t kMaxChannel = std::size_t{16} << 20;
constexpr std::size_t kMaxTyped = std::size_t{1} << 20;
constexpr std::size_t kMaxName = 256;

// Compares bits because a replay must get back exactly what was recorded: == would treat 0.0 and
// -0.0 as the same and lose that change, and would call a NaN different from itself in every
// frame.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameVirtualStick(const std::optional<StickDrag>& a, const std::optional<StickDrag>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (SameBits(a->degrees, b->degrees) && SameBits(a->pixels, b->pixels));
}

// Writes the type and then only the fields this type uses, in the order GetEvent reads them back.
// Nothing marks where an event ends, so a field added, dropped or moved in one function alone
// makes the reader misread what comes after it.
void PutEvent(ByteSink& out, const InputEvent& e) {
    using Type = InputEvent::Type;
    out.Byte(static_cast<std::uint8_t>(e.type));
    switch (e.type) {
        case Type::Key:
            out.Varint(static_cast<std::uint64_t>(e.key));
            // Down is bit 0 and repeat is bit 1, so a held key that repeats gives 3.
            out.Byte(static_cast<std::uint8_t>((e.down ? 1 : 0) | (e.repeat ? 2 : 0)));
            break;
        case Type::Pad:
            out.Byte(static_cast<std::uint8_t>(e.button));
            out.Byte(e.down ? 1 : 0);
            out.Zigzag(e.source);
            break;
        case Type::PadRemoved: out.Zigzag(e.source); break;
        case Type::Pointer:
            out.Byte(static_cast<std::uint8_t>(e.pointer.kind));
            out.Zigzag(e.pointer.id);
            out.Float(e.pointer.position.x);
            out.Float(e.pointer.position.y);
            break;
        case Type::Text:
        case Type::Composing: out.Text(e.text); break;
        case Type::Wheel: out.Float(e.notches); break;
        case Type::FocusLost:
        case Type::FocusGained: break;
        case Type::PadAdded:
            out.Zigzag(e.source);
            out.Text(e.text);
            out.Byte(static_cast<std::uint8_t>(e.layout));
            break;
        case Type::PadMoved: out.Zigzag(e.source); break;
    }
}

// One event; false for a value no recorder writes.
bool GetEvent(ByteSource& in, InputEvent& e) {
    using Type = InputEvent::Type;
    const std::uint8_t type = in.Byte();
    // Checked before the cast, with PadMoved as the highest type; a type added after it is refused
    // here until this bound moves.
    if (type > static_cast<std::uint8_t>(Type::PadMoved)) return false;
    e.type = static_cast<Type>(type);
    switch (e.type) {
        case Type::Key: {
            const std::uint64_t key = in.Varint();
            const std::uint8_t flags = in.Byte();
            if (key >= static_cast<std::uint64_t>(Key::Count) || flags > 3) return false;
            e.key = static_cast<Key>(key);
            e.down = flags & 1;
            e.repeat = flags & 2;
            return true;
        }
        case Type::Pad: {
            const std::uint8_t button = in.Byte();
            const std::uint8_t down = in.Byte();
            e.source = static_cast<int>(in.Zigzag());
            if (button >= static_cast<std::uint8_t>(GamepadButton::Count) || down > 1) return false;
            e.button = static_cast<GamepadButton>(button);
            e.down = down == 1;
            return true;
        }
        case Type::PadRemoved: e.source = static_cast<int>(in.Zigzag()); return true;
        case Type::Pointer: {
            const std::uint8_t kind = in.Byte();
            if (kind > static_cast<std::uint8_t>(PointerEvent::Kind::Up)) return false;
            e.pointer.kind = static_cast<PointerEvent::Kind>(kind);
            e.pointer.id = static_cast<int>(in.Zigzag());
            e.pointer.position.x = in.Float();
            e.pointer.position.y = in.Float();
            return true;
        }
        case Type::Text:
        case Type::Composing: e.text = in.Text(kMaxTyped); return true;
        case Type::Wheel: e.notches = in.Float(); return true;
        case Type::FocusLost:
        case Type::FocusGained: return true;
        case Type::PadAdded: {
            e.source = static_cast<int>(in.Zigzag());
            e.text = in.Text(kMaxName);
            const std::uint8_t layout = in.Byte();
            if (layout > static_cast<std::uint8_t>(GamepadLayout::SwappedLetters)) return false;
            e.layout = static_cast<GamepadLayout>(layout);
            return true;
        }
        case Type::PadMoved: e.source = static_cast<int>(in.Zigzag()); return true;
    }
    return false;
}

}  // namespace record_entry


// Frames count from 1: frame 3 starts after frames[0] + frames[1], and frames 0 and 1 both give 0.
// Writing i + 1 < frame avoids the wrap that frame - 1 would have at 0. A number past the end
// gives the length of the whole play.
double Recording::TimeBefore(std::uint64_t frame) const {
    // Summed in the order the clock sums them, so the figure is the clock's own.
    double t = 0.0;
    for (std::uint64_t i = 0; i + 1 < frame && i < frames.size(); ++i) t += frames[i].seconds;
    return t;
}

// Makes the entries anew with an encoder of its own. The frame entry has to lead, because the
// parser adds channels and input to the last frame it has read.
std::string Recording::Encode() const {
    RecordEncoder encoder;
    std::string out = encoder.Start(header);
    std::size_t next = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const RecordedFrame& f = frames[i];
        out += encoder.Frame(f.seconds);
        for (const auto& [name, value] : f.channels) out += encoder.Channel(name, value);
        out += encoder.Input(f.input);
        // frames[i] is frame number i + 1, so the checkpoint of frame 3 follows frames[2].
        // Checkpoints must be in rising order for this single pass, and one past the last frame is
        // not written.
        while (next < checkpoints.size() && checkpoints[next].frame <= i + 1) {
            out += encoder.Checkpoint(checkpoints[next].frame, checkpoints[next].state);
            ++next;
        }
    }
    if (end) out += encoder.End(*end);
    return out;
}

// Resets none of the encoder's memory, so it belongs at the start of a new encoder's life, as in
// Recorder::Start and Encode.
std::string RecordEncoder::Start(const nlohmann::json& header) {
    std::string out(record_entry::kMagic);
    ByteSink sink(out);
    sink.Varint(Recording::kFormat);
    sink.Byte(record_entry::kHeader);
    // The replace handler writes invalid UTF-8 as U+FFFD where dump would otherwise throw.
    sink.Text(header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return out;
}

std::string RecordEncoder::Frame(double seconds) {
    std::string out;
    ByteSink sink(out);
    // Picks the shortest form that gives back the same bits. With 60000 ticks a second, as the
    // 1000 above implies, 0.0123 s is 738 ticks and is written as -262, while 0.0123456 s is
    // 740.736 ticks, so rounding would change it and the full double is kept.
    const long long ticks = std::llround(seconds * Clock::kTicksPerSecond);
    const bool whole = seconds >= 0.0 && seconds <= Clock::kMaximumFrame &&
                       record_entry::SameBits(static_cast<double>(ticks) / Clock::kTicksPerSecond, seconds);
    // anyFrame_ keeps the first frame out of this case, as the parser has nothing to repeat then.
    if (anyFrame_ && record_entry::SameBits(seconds, lastSeconds_)) {
        sink.Byte(record_entry::kFrameSame);
    } else if (whole) {
        sink.Byte(record_entry::kFrameTicks);
        sink.Zigzag(ticks - record_entry::kUsualTicks);
    } else {
        sink.Byte(record_entry::kFrameExact);
        sink.Double(seconds);
    }
    anyFrame_ = true;
    lastSeconds_ = seconds;
    return out;
}

// Events and quit belong to one frame and are written when present, while stick, pad state and
// virtual stick hold until they change and are compared with last_. The parser's Frame carries the
// same three over, so a held field added on one side is needed on the other. A frame with nothing
// new gives an empty string, which Recorder::Append skips.
std::string RecordEncoder::Input(const FrameInput& in) {
    std::string out;
    ByteSink sink(out);
    if (!in.events.empty()) {
        sink.Byte(record_entry::kEvents);
        sink.Varint(in.events.size());
        for (const InputEvent& e : in.events) record_entry::PutEvent(sink, e);
    }
    if (!record_entry::SameBits(in.stick.x, last_.stick.x) || !record_entry::SameBits(in.stick.y, last_.stick.y)) {
        sink.Byte(record_entry::kStick);
        sink.Float(in.stick.x);
        sink.Float(in.stick.y);
    }
    if (in.padConnected != last_.padConnected) {
        sink.Byte(record_entry::kPads);
        sink.Byte(in.padConnected ? 1 : 0);
    }
    if (!record_entry::SameVirtualStick(in.virtualStick, last_.virtualStick)) {
        sink.Byte(record_entry::kVirtualStick);
        sink.Byte(in.virtualStick ? 1 : 0);
        if (in.virtualStick) {
            sink.Float(in.virtualStick->degrees);
            sink.Float(in.virtualStick->pixels);
        }
    }
    if (in.quit) sink.Byte(record_entry::kQuit);
    last_.stick = in.stick;
    last_.padConnected = in.padConnected;
    last_.virtualStick = in.virtualStick;
    return out;
}

std::string RecordEncoder::Channel(std::string_view name, const nlohmann::json& value) {
    std::string out;
    ByteSink sink(out);
    sink.Byte(record_entry::kChannel);
    // Cut to the bound the reader uses for names.
    sink.Text(name.substr(0, record_entry::kMaxName));
    sink.Text(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return out;
}

// Writes only what differs from the previous checkpoint, through tables the parser rebuilds in
// step. Say the first holds party=5 and world=7: it writes id 0 "party" 5 and id 1 "world" 7. If
// world becomes 9, the next writes id 1 and 9 alone; if party then disappears, only id 0 in the
// removed list. A checkpoint made but not written to the file would leave the reader's tables
// behind.
std::string RecordEncoder::Checkpoint(std::uint64_t frame, const StateCheckpoint& state) {
    std::string out;
    ByteSink sink(out);
    sink.Byte(record_entry::kCheckpoint);
    sink.Varint(frame);
    sink.U64(state.hash);
    // Only the sections whose hash changed since the last checkpoint. A name is written the
    // first time, as the next id; later ones name it by its id.
    struct Change {
        std::size_t id;
        bool fresh;
        std::uint32_t hash;
    };
    std::vector<Change> changes;
    std::vector<bool> present(names_.size(), false);
    for (const auto& [name, hash] : state.sections) {
        const std::string shortName = name.substr(0, record_entry::kMaxName);
        std::size_t id = 0;
        while (id < names_.size() && names_[id] != shortName) ++id;
        const bool fresh = id == names_.size();
        if (fresh) {
            names_.push_back(shortName);
            hashes_.emplace_back();
            present.push_back(false);
        }
        present[id] = true;
        // A new name's slot is empty and so differs from any hash, which means the name is sure to
        // be listed and the reader gives it the same id. A section that returns after removal is
        // listed the same way, under its old id.
        if (hashes_[id] != hash) {
            changes.push_back({id, fresh, hash});
            hashes_[id] = hash;
        }
    }
    std::vector<std::size_t> removed;
    for (std::size_t id = 0; id < names_.size(); ++id)
        if (!present[id] && hashes_[id]) {
            removed.push_back(id);
            // Cleared so that the removal is listed once and not again in later checkpoints.
            hashes_[id].reset();
        }
    sink.Varint(changes.size());
    for (const Change& c : changes) {
        sink.Varint(c.id);
        if (c.fresh) sink.Text(names_[c.id]);
        sink.U32(c.hash);
    }
    sink.Varint(removed.size());
    for (std::size_t id : removed) sink.Varint(id);
    return out;
}

// Builds an end entry from text the caller has ready, without allocating, and returns the bytes
// used; 0 means the buffer was too small and nothing was written.
std::size_t RecordEncoder::EndInto(char* out, std::size_t capacity, const char* how, std::size_t length) noexcept {
    // 11 is the tag plus at most ten length bytes, since 64 bits in groups of 7 need ten.
    if (capacity < length + 11) return 0;
    std::size_t n = 0;
    out[n++] = static_cast<char>(record_entry::kEnd);
    std::uint64_t v = length;
    // Low 7 bits first, with the top bit set while more follow: a length of 300 becomes 0xAC 0x02,
    // so the entry takes 303 bytes in all.
    while (v >= 0x80) {
        out[n++] = static_cast<char>(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out[n++] = static_cast<char>(v);
    for (std::size_t i = 0; i < length; ++i) out[n++] = how[i];
    return n;
}

// Leaves the encoder unchanged, which lets Recorder end a report's copy at this moment while the
// running record goes on.
std::string RecordEncoder::End(const nlohmann::json& how) {
    std::string out;
    ByteSink sink(out);
    sink.Byte(record_entry::kEnd);
    sink.Text(how.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return out;
}

}  // namespace engine

namespace engine {
namespace record_entry {

// Reads entries into a recording; `fail` says why the record cannot be used.
class RecordParser {
public:
    explicit RecordParser(std::string_view bytes) : in_(bytes) {}

    // Gives an error without a recording, a whole recording, or one with cutOff set when the bytes
    // stop inside an entry. A record that stops between two entries just has no end, and cutOff
    // stays false.
    RecordingRead Run() {
        RecordingRead out;
        Recording rec;
        if (!Start(rec)) {
            out.error = error_;
            return out;
        }
        while (!in_.atEnd() && !rec.end) {
            const std::size_t at = in_.offset();
            if (!Entry(rec)) {
                if (in_.exhausted()) {
                    out.cutOff = true;
                    break;
                }
                out.error = "byte " + std::to_string(at) + ": " + (error_.empty() ? "a damaged entry" : error_);
                return out;
            }
        }
        // An end entry must be the last thing in a file, which is why KeepCrashReport passes no
        // second one to WriteReport.
        if (rec.end && !in_.atEnd()) {
            out.error = "byte " + std::to_string(in_.offset()) + ": more after the end of the play";
            return out;
        }
        out.recording = std::move(rec);
        return out;
    }

private:
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    bool Start(Recording& rec) {
        // A failure up to the end of the header is an error and not a cutOff, because without a
        // header there is nothing to start a replay from.
        for (char c : kMagic)
            if (static_cast<char>(in_.Byte()) != c || !in_.ok())
                return Fail("not a play record (no QVREC at its start)");
        const std::uint64_t format = in_.Varint();
        if (!in_.ok()) return Fail("the record ends inside its header");
        if (format != static_cast<std::uint64_t>(Recording::kFormat))
            return Fail("record format " + std::to_string(format) + ", this game reads format " +
                        std::to_string(Recording::kFormat));
        if (in_.Byte() != kHeader) return Fail("the record has no header");
        const std::string text = in_.Text(kMaxHeader);
        if (!in_.ok()) return Fail("the record ends inside its header");
        rec.header = nlohmann::json::parse(text, nullptr, false);
        if (rec.header.is_discarded() || !rec.header.is_object()) return Fail("its header is not a JSON object");
        return true;
    }

    bool Entry(Recording& rec) {
        const std::uint8_t tag = in_.Byte();
        if (!in_.ok()) return false;
        if (tag == kFrameSame || tag == kFrameTicks || tag == kFrameExact) return Frame(rec, tag);
        if (tag == kEnd) {
            const std::string text = in_.Text(kMaxChannel);
            if (!in_.ok()) return false;
            nlohmann::json how = nlohmann::json::parse(text, nullptr, false);
            if (how.is_discarded() || !how.is_object()) return Fail("the end entry is not a JSON object");
            rec.end = std::move(how);
            return true;
        }
        // The entries handled below belong to a frame, so one must exist before frames.back() is
        // used.
        if (rec.frames.empty()) return Fail("an entry (0x" + Hex(tag) + ") before the first frame");
        RecordedFrame& frame = rec.frames.back();
        switch (tag) {
            case kEvents: {
                const std::uint64_t count = in_.Varint();
                // Every event takes at least two bytes.
                if (count > (std::uint64_t{1} << 24)) return Fail("too many events in one frame");
                for (std::uint64_t i = 0; i < count; ++i) {
                    InputEvent e;
                    if (!GetEvent(in_, e)) return in_.ok() ? Fail("an input event no game writes") : false;
                    frame.input.events.push_back(std::move(e));
                }
                return in_.ok();
            }
            case kStick:
                frame.input.stick.x = in_.Float();
                frame.input.stick.y = in_.Float();
                return in_.ok();
            case kPads: {
                const std::uint8_t b = in_.Byte();
                if (in_.ok() && b > 1) return Fail("a pad state other than 0 or 1");
                frame.input.padConnected = b == 1;
                return in_.ok();
            }
            case kVirtualStick: {
                const std::uint8_t b = in_.Byte();
                if (in_.ok() && b > 1) return Fail("a virtual stick state other than 0 or 1");
                if (b == 1) {
                    StickDrag drag;
                    drag.degrees = in_.Float();
                    drag.pixels = in_.Float();
                    frame.input.virtualStick = drag;
                } else {
                    frame.input.virtualStick.reset();
                }
                return in_.ok();
            }
            case kQuit: frame.input.quit = true; return true;
            case kChannel: {
                std::string name = in_.Text(kMaxName);
                const std::string text = in_.Text(kMaxChannel);
                if (!in_.ok()) return false;
                nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
                if (value.is_discarded()) return Fail("channel \"" + name + "\" holds no JSON value");
                frame.channels.emplace_back(std::move(name), std::move(value));
                return true;
            }
            case kCheckpoint: return Checkpoint(rec);
            default: return Fail("an unknown entry 0x" + Hex(tag));
        }
    }

    bool Frame(Recording& rec, std::uint8_t tag) {
        RecordedFrame frame;
        if (tag == kFrameSame) {
            if (rec.frames.empty()) return Fail("the first frame repeats no earlier one");
            frame.seconds = rec.frames.back().seconds;
        } else if (tag == kFrameTicks) {
            // Undoes the encoder's subtraction; the division below is the one the encoder tested,
            // so the length comes back bit for bit.
            const std::int64_t ticks = in_.Zigzag() + kUsualTicks;
            if (!in_.ok()) return false;
            frame.seconds = static_cast<double>(ticks) / Clock::kTicksPerSecond;
        } else {
            frame.seconds = in_.Double();
            if (!in_.ok()) return false;
        }
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (!(frame.seconds >= 0.0 && frame.seconds <= Clock::kMaximumFrame))
            return Fail("a frame of " + std::to_string(frame.seconds) + " s");
        // What holds until it changes carries over from the frame before.
        if (!rec.frames.empty()) {
            const FrameInput& before = rec.frames.back().input;
            frame.input.stick = before.stick;
            frame.input.padConnected = before.padConnected;
            frame.input.virtualStick = before.virtualStick;
        }
        rec.frames.push_back(std::move(frame));
        return true;
    }

    bool Checkpoint(Recording& rec) {
        RecordedCheckpoint cp;
        cp.frame = in_.Varint();
        cp.state.hash = in_.U64();
        const std::uint64_t changes = in_.Varint();
        if (!in_.ok()) return false;
        // frames.size() is the number of the frame just read, so the checkpoint of frame 120 is
        // accepted after exactly 120 frames.
        if (cp.frame != rec.frames.size())
            return Fail("a checkpoint of frame " + std::to_string(cp.frame) + " after frame " +
                        std::to_string(rec.frames.size()));
        for (std::uint64_t i = 0; i < changes; ++i) {
            const std::uint64_t id = in_.Varint();
            if (!in_.ok()) return false;
            // An id equal to the table's size introduces a name, which follows it; with two names
            // known, 0 and 1 refer back, 2 is new and 3 is damage.
            if (id > names_.size())
                return Fail("a checkpoint names section " + std::to_string(id) + " before it is known");
            if (id == names_.size()) {
                names_.push_back(in_.Text(kMaxName));
                hashes_.emplace_back();
            }
            hashes_[id] = in_.U32();
            if (!in_.ok()) return false;
        }
        const std::uint64_t removed = in_.Varint();
        for (std::uint64_t i = 0; in_.ok() && i < removed; ++i) {
            const std::uint64_t id = in_.Varint();
            if (in_.ok() && id >= names_.size()) return Fail("a checkpoint removes an unknown section");
            if (in_.ok()) hashes_[id].reset();
        }
        if (!in_.ok()) return false;
        // Puts the full set back together: a section the entry did not mention keeps its last
        // hash, so each checkpoint in the result stands on its own.
        for (std::size_t id = 0; id < names_.size(); ++id)
            if (hashes_[id]) cp.state.sections[names_[id]] = *hashes_[id];
        rec.checkpoints.push_back(std::move(cp));
        return true;
    }

    static std::string Hex(std::uint8_t b) {
        static const char digits[] = "0123456789abcdef";
        return {digits[b >> 4], digits[b & 15]};
    }

    ByteSource in_;
    std::string error_;
    std::vector<std::string> names_;
    std::vector<std::optional<std::uint32_t>> hashes_;
};

}  // namespace record_entry

RecordingRead ParseRecording(std::string_view bytes) { return record_entry::RecordParser(bytes).Run(); }

RecordingRead ReadRecording(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        RecordingRead out;
        out.error = "cannot read " + path.string();
        return out;
    }
    // The extra brackets round the first iterator keep this from being read as the declaration of
    // a function.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    RecordingRead out = ParseRecording(bytes);
    if (!out.error.empty()) out.error = path.string() + ": " + out.error;
    return out;
}

}  // namespace engine
