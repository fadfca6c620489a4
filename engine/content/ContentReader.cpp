/*
 * Reads JSON nodes through typed getters that report a bad value and carry on with a fallback.
 * Each lookup goes through `Find`, which also records the key, so `ReportUnused` can name the
 * leftovers once all reading is done. Child and array readers extend the path and pass on the link
 * resolver and owner, but track their own keys. All of them write to one shared ContentErrors.
 */
#include "engine/content/ContentReader.h"

#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/content/ContentNames.h"
#include "engine/content/Link.h"
#include "engine/content/LinkResolver.h"

namespace engine {

using nlohmann::json;

void ContentErrors::Add(const std::string& file, const std::string& path, const std::string& message) {
    lines_.push_back(file + ": " + (path.empty() ? "/" : path) + ": " + message);
}

void ContentErrors::Report() const {
    for (const auto& l : lines_) Log::Warning(l);
}

// The node is held by reference, so the JSON document must outlive the reader. The set of used
// keys is shared between copies of a reader: a key read through one copy counts for all.
ContentReader::ContentReader(const json& node, std::string file, std::string path, ContentErrors& errors)
    : node_(node),
      file_(std::move(file)),
      path_(std::move(path)),
      errors_(&errors),
      used_(std::make_shared<std::set<std::string>>()) {}

ContentReader::~ContentReader() = default;

std::string ContentReader::PathOf(const std::string& key) const { return path_ + "/" + key; }

void ContentReader::Error(const std::string& message) const { errors_->Add(file_, path_, message); }

void ContentReader::KeyError(const std::string& key, const std::string& message) const {
    errors_->Add(file_, PathOf(key), message);
}

void ContentReader::Accept(const std::string& key) const { used_->insert(key); }

const json* ContentReader::Find(const std::string& key) const {
    // Marked before the lookup, so a key with a wrong value is reported once for its type and not
    // again as unknown.
    used_->insert(key);
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(key);
    return it == node_.end() ? nullptr : &*it;
}

// Doesn't mark the key as used; a caller that stops here must call `Accept`.
bool ContentReader::Has(const std::string& key) const { return node_.is_object() && node_.contains(key); }

int ContentReader::GetInt(const std::string& key, int fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    // 3.0 is stored as a floating-point number, so it is reported here even though it is whole.
    if (v->is_number_integer()) return v->get<int>();
    errors_->Add(file_, PathOf(key), "expected a whole number");
    return fallback;
}

float ContentReader::GetFloat(const std::string& key, float fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<float>();
    errors_->Add(file_, PathOf(key), "expected a number");
    return fallback;
}

bool ContentReader::GetBool(const std::string& key, bool fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    errors_->Add(file_, PathOf(key), "expected true or false");
    return fallback;
}

std::string ContentReader::GetString(const std::string& key, const std::string& fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    errors_->Add(file_, PathOf(key), "expected a text");
    return fallback;
}

std::string ContentReader::GetName(const std::string& key, const std::string& kind, const std::string& fallback) const {
    std::string name = GetString(key, fallback);
    // The fallback is checked like a name from the file. An empty name means none and passes, and
    // without a current engine nothing is checked.
    if (!name.empty() && Engine::HasCurrent() && !Engine::Current().Service<ContentNames>().Accepts(kind, name))
        errors_->Add(file_, PathOf(key), "no " + kind + " \"" + name + "\"");
    return name;
}

Vec2 ContentReader::GetVec2(const std::string& key, Vec2 fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    errors_->Add(file_, PathOf(key), "expected [x, y]");
    return fallback;
}

Color ContentReader::GetColor(const std::string& key, Color fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        // Checking every digit first means `stoi` below can't throw. The sizes are "#" with 6 or 8
        // digits.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
            // "#ff8000" gives 255, 128, 0 and, with no fourth pair, an alpha of 255.
            return Color::Bytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        }
    } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        bool numbers = true;
        for (const auto& c : *v) numbers = numbers && c.is_number();
        if (numbers)
            return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                    v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
    }
    // Every malformed form ends up here, whether a bad digit, a wrong length or a list with a
    // non-number.
    errors_->Add(file_, PathOf(key), "expected a colour \"#rrggbb[aa]\" or [r, g, b, a]");
    return fallback;
}

template <class T, class Check>
static std::vector<T> ReadList(const json* v, Check check, ContentErrors& errors, const std::string& file,
                               const std::string& path, const char* what) {
    std::vector<T> out;
    if (!v) return out;
    if (!v->is_array()) {
        errors.Add(file, path, std::string("expected a list of ") + what);
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        // A bad element is reported and dropped, so later ones move up: [1, "x", 3] read as
        // numbers gives {1, 3} and an error at index 1.
        if (check((*v)[i])) out.push_back((*v)[i].get<T>());
        else errors.Add(file, path + "/" + std::to_string(i), std::string("expected ") + what);
    }
    return out;
}

std::vector<std::string> ContentReader::GetStrings(const std::string& key) const {
    return ReadList<std::string>(
        Find(key), [](const json& j) { return j.is_string(); }, *errors_, file_, PathOf(key), "texts");
}

std::vector<float> ContentReader::GetFloats(const std::string& key) const {
    return ReadList<float>(
        Find(key), [](const json& j) { return j.is_number(); }, *errors_, file_, PathOf(key), "numbers");
}

std::vector<int> ContentReader::GetInts(const std::string& key) const {
    return ReadList<int>(
        Find(key), [](const json& j) { return j.is_number_integer(); }, *errors_, file_, PathOf(key), "whole numbers");
}

void ContentReader::GetLink(const std::string& key, LinkBase& link) const {
    const json* v = Find(key);
    if (v && !v->is_string()) errors_->Add(file_, PathOf(key), "expected a text naming an object");
    // The link is set even when the key is missing or wrong, so that its default text is resolved
    // too.
    SetLink(PathOf(key), v && v->is_string() ? v->get<std::string>() : link.text(), link);
}

void ContentReader::SetLink(const std::string& path, const std::string& text, LinkBase& link) const {
    link.text_ = text;
    // Drops the target found for the earlier text, so that the link can't go on pointing at it.
    link.target_.Reset();
    if (links_ && owner_) links_->Add(link, *owner_, file_, path);
}

ContentReader ContentReader::ForObject(GameObject& owner, LinkResolver& links) const {
    // The copy shares the used keys, so reads through either reader count for `ReportUnused` on
    // both.
    ContentReader out = *this;
    out.owner_ = &owner;
    out.links_ = &links;
    return out;
}

ContentReader ContentReader::Child(const std::string& key) const {
    // Static because the reader keeps a reference to its node; a local object would be gone on
    // return.
    static const json kEmpty = json::object();
    const json* v = Find(key);
    if (v && !v->is_object()) errors_->Add(file_, PathOf(key), "expected an object");
    ContentReader out(v && v->is_object() ? *v : kEmpty, file_, PathOf(key), *errors_);
    out.links_ = links_;
    out.owner_ = owner_;
    return out;
}

std::vector<ContentReader> ContentReader::Array(const std::string& key) const {
    std::vector<ContentReader> out;
    const json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        errors_->Add(file_, PathOf(key), "expected a list");
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        // Elements aren't type-checked here: over a non-object the keyed getters just give their
        // fallbacks, and `node()` still holds the value.
        out.emplace_back((*v)[i], file_, PathOf(key) + "/" + std::to_string(i), *errors_);
        out.back().links_ = links_;
        out.back().owner_ = owner_;
    }
    return out;
}

void ContentReader::ReportUnused() const {
    if (!node_.is_object()) return;
    // Looks at this object's own keys only; nested objects need the call on their own readers.
    for (auto it = node_.begin(); it != node_.end(); ++it)
        if (!used_->count(it.key())) errors_->Add(file_, PathOf(it.key()), "unknown key");
}

json ReadJsonFile(const std::string& file, ContentErrors& errors) {
    std::ifstream in(file);
    if (!in) {
        errors.Add(file, "", "cannot open the file");
        // A null document can still be given to a reader, where every key counts as missing.
        return nullptr;
    }
    // No callback, no exceptions, and comments in the file are ignored; a syntax error comes back
    // as a discarded value.
    json doc = json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) {
        errors.Add(file, "", "not valid JSON");
        return nullptr;
    }
    return doc;
}

}  // namespace engine
