/*
 * Serves pictures and sounds by name, making each on first request and caching it. A lookup checks
 * the name, then tries a file, then a registered generator, and ends with a placeholder, so a
 * caller gets a usable reference even when nothing fits. Table holds the generators and cache for
 * one kind; Impl runs the shared steps over both. Registering a generator re-makes the cached
 * entries it now serves in place and raises a generation counter if that changed something.
 * Pictures finer than normal are cached apart from the plain ones.
 */
#include "engine/assets/AssetRegistry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/Log.h"
#include "engine/assets/AssetDecoder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Where a cached entry came from, so a later registration knows whether it may win.
enum class Origin { File, Exact, Prefix, Placeholder, Refused };

// For File, Placeholder and Refused the key stays empty, as no generator is behind the entry.
struct Choice {
    Origin origin = Origin::Placeholder;
    std::string key;  // generator key (exact name or prefix without '*')
};

// One kind of asset (pictures or sounds): generators, and the cache of what was made.
// std::map nodes never move, so references into the cache stay valid.
template <class T>
struct Table {
    using Generator = std::function<T(const std::string&)>;
    // Keeping the choice beside the value lets Refresh tell a file, which stays, from a
    // placeholder, which may be replaced.
    struct Entry {
        T value;
        Choice choice;
    };

    // Prefix keys are stored without their '*', so exact "ui" and prefix "ui*" need separate maps.
    std::map<std::string, Generator> exact;
    std::map<std::string, Generator> prefixes;
    std::map<std::string, Entry, std::less<>> cache;

    // The generator that serves `name`, if any: an exact one beats every prefix, and the
    // longest matching prefix beats shorter ones.
    std::optional<Choice> GeneratorFor(const std::string& name) const {
        if (exact.count(name)) return Choice{Origin::Exact, name};
        const std::string* best = nullptr;
        for (const auto& [prefix, generator] : prefixes)
            if (name.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > best->size())) best = &prefix;
        if (best) return Choice{Origin::Prefix, *best};
        return std::nullopt;
    }

    // Takes only a choice of origin Exact or Prefix, as GeneratorFor returns; at() throws for a
    // key that is not there.
    const Generator& Of(const Choice& choice) const {
        return choice.origin == Origin::Exact ? exact.at(choice.key) : prefixes.at(choice.key);
    }

    // Adds a generator; returns the key under which it was stored and whether it is a prefix.
    Choice Add(const std::string& nameOrPrefix, Generator generator) {
        // Registering the same key again replaces the earlier generator.
        if (!nameOrPrefix.empty() && nameOrPrefix.back() == '*') {
            std::string prefix = nameOrPrefix.substr(0, nameOrPrefix.size() - 1);
            prefixes[prefix] = std::move(generator);
            return {Origin::Prefix, prefix};
        }
        exact[nameOrPrefix] = std::move(generator);
        return {Origin::Exact, nameOrPrefix};
    }
};

// The pointer serves only to select the overload by type. Templates pass a null one when they have
// no value yet, so these must not read through it.
const char* KindWord(const Image*) { return "picture"; }
const char* KindWord(const Sound*) { return "sound"; }
bool Empty(const Image& image) { return image.empty(); }
bool Empty(const Sound&) { return false; }  // silence is a valid sound

// The error_code form reports a missing or unreadable path as false instead of throwing.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

struct AssetRegistry::Impl {
    fs::path assetDir;
    Table<Image> images;
    Table<Sound> sounds;
    // The detailed generators by the key they are stored under in `images`, and the
    // copies they made, by name and detail in hundredths.
    std::map<std::string, DetailedImageGenerator> detailedExact, detailedPrefixes;
    // Detail is keyed as a whole number, so that float noise cannot produce two copies of what is
    // meant to be one size.
    std::map<std::pair<std::string, int>, Image> detailed;

    // Null means that the plain picture has to do: the name is refused, a file takes precedence,
    // or the winning generator knows no detail. The winner is chosen among all picture generators
    // first, so a plain exact one hides a detailed prefix.
    const DetailedImageGenerator* DetailedFor(const std::string& name) const {
        if (!IsSafeName(name) || IsFile(FileOf(name, ".png"))) return nullptr;
        std::optional<Choice> choice = images.GeneratorFor(name);
        if (!choice) return nullptr;
        const auto& table = choice->origin == Origin::Exact ? detailedExact : detailedPrefixes;
        auto it = table.find(choice->key);
        return it == table.end() ? nullptr : &it->second;
    }

    // An empty path stands for "no asset folder"; the callers test for it before touching the
    // disk.
    fs::path FileOf(const std::string& name, const char* extension) const {
        if (assetDir.empty()) return {};
        return assetDir / (name + extension);
    }

    // Runs a generator, turning an exception or an empty picture into a logged failure.
    template <class T>
    std::optional<T> Generate(const Table<T>& table, const Choice& choice, const std::string& name) {
        try {
            T value = table.Of(choice)(name);
            if (Empty(value)) {
                Log::Warning("asset: the generator for " + std::string(KindWord(&value)) + " '" + name + "' made nothing");
                return std::nullopt;
            }
            return value;
        } catch (const std::exception& e) {
            Log::Warning("asset: the generator for '" + name + "' failed: " + e.what());
            return std::nullopt;
        }
    }

    // A file that exists but cannot be decoded is logged and returns nullopt, so Make goes on to
    // the generators.
    std::optional<Image> FromFile(const Image*, const std::string& name) {
        fs::path png = FileOf(name, ".png");
        if (png.empty() || !IsFile(png)) return std::nullopt;
        std::string error;
        auto image = AssetDecoder::LoadImage(png, error);
        if (!image) Log::Warning("asset: cannot read " + png.string() + ": " + error);
        return image;
    }

    std::optional<Sound> FromFile(const Sound*, const std::string& name) {
        fs::path wav = FileOf(name, ".wav");
        if (!wav.empty() && IsFile(wav)) {
            std::string error;
            auto sound = AssetDecoder::LoadWav(wav, error);
            if (!sound) Log::Warning("asset: cannot read " + wav.string() + ": " + error);
            return sound;
        }
        fs::path ogg = FileOf(name, ".ogg");
        if (!ogg.empty() && IsFile(ogg))
            Log::Warning("asset: " + ogg.string() + " skipped: sound files are read as .wav only");
        return std::nullopt;
    }

    // The unused pointer picks the kind here as well. A missing sound is an empty Sound, a missing
    // picture the visible checkerboard.
    static Image Fallback(const Image*) { return PlaceholderImage(); }
    static Sound Fallback(const Sound*) { return Sound{}; }

    // Makes the entry for a name not yet cached: file, generator, placeholder.
    template <class T>
    typename Table<T>::Entry Make(Table<T>& table, const std::string& name) {
        const T* kind = nullptr;
        if (!IsSafeName(name)) {
            Log::Warning("asset: refused " + std::string(KindWord(kind)) + " name '" + name +
                         "' (it must stay inside the asset folder)");
            return {Fallback(kind), {Origin::Refused, {}}};
        }
        if (auto value = FromFile(kind, name)) return {std::move(*value), {Origin::File, {}}};
        if (auto choice = table.GeneratorFor(name)) {
            // If the chosen generator fails, no shorter prefix is tried. Generate has already
            // logged the reason, so the placeholder is returned without a second warning.
            if (auto value = Generate(table, *choice, name)) return {std::move(*value), *choice};
            return {Fallback(kind), {Origin::Placeholder, {}}};
        }
        Log::Warning("asset: no " + std::string(KindWord(kind)) + " named '" + name +
                     "' (no file and no generator); using a placeholder");
        return {Fallback(kind), {Origin::Placeholder, {}}};
    }

    template <class T>
    const T& Get(Table<T>& table, const std::string& name) {
        auto it = table.cache.find(name);
        // Make finishes before the entry is inserted, and its fallbacks are cached as well, so a
        // missing name is looked for and logged once rather than on each request.
        if (it == table.cache.end()) it = table.cache.emplace(name, Make(table, name)).first;
        return it->second.value;
    }

    // After a registration: re-makes, in place, every cached entry that the new generator
    // now serves (files and refused names never change). Returns how many changed.
    template <class T>
    int Refresh(Table<T>& table, const Choice& added) {
        int changed = 0;
        for (auto& [name, entry] : table.cache) {
            if (entry.choice.origin == Origin::File || entry.choice.origin == Origin::Refused) continue;
            auto winner = table.GeneratorFor(name);
            if (!winner || winner->origin != added.origin || winner->key != added.key) continue;
            // A failed attempt keeps the old value and choice. Assigning into the entry leaves its
            // address unchanged, so references handed out earlier see the new content.
            if (auto value = Generate(table, *winner, name)) {
                entry.value = std::move(*value);
                entry.choice = *winner;
                ++changed;
            }
        }
        return changed;
    }

    // Answers from the file's presence and the registered patterns, without decoding or
    // generating; a true result can still end in a placeholder.
    template <class T>
    bool Has(const Table<T>& table, const std::string& name, const char* extension) const {
        if (!IsSafeName(name)) return false;
        fs::path file = FileOf(name, extension);
        if (!file.empty() && IsFile(file)) return true;
        return table.GeneratorFor(name).has_value();
    }
};

AssetRegistry::AssetRegistry(std::filesystem::path assetDir) : impl_(std::make_unique<Impl>()) {
    impl_->assetDir = std::move(assetDir);
}

AssetRegistry::~AssetRegistry() = default;

// A plain generator also displaces a detailed one stored under the same key. Every finer copy is
// dropped, whatever its name, so references to those end here, unlike references to plain
// pictures.
void AssetRegistry::RegisterImage(const std::string& nameOrPrefix, ImageGenerator generator) {
    Choice added = impl_->images.Add(nameOrPrefix, std::move(generator));
    (added.origin == Origin::Exact ? impl_->detailedExact : impl_->detailedPrefixes).erase(added.key);
    // Noted before the clear: dropping copies raises the generation even if no plain picture
    // changed.
    const bool hadCopies = !impl_->detailed.empty();
    impl_->detailed.clear();
    if (impl_->Refresh(impl_->images, added) > 0 || hadCopies) ++generation_;
}

void AssetRegistry::RegisterDetailedImage(const std::string& nameOrPrefix, DetailedImageGenerator generator) {
    // Goes first because RegisterImage erases the detailed entry under this key; in the other
    // order the new one would be lost. The lambda keeps its own copy of the generator, which
    // leaves the original free to be moved below.
    RegisterImage(nameOrPrefix, [generator](const std::string& name) { return generator(name, 1.0f); });
    const bool prefix = !nameOrPrefix.empty() && nameOrPrefix.back() == '*';
    const std::string key = prefix ? nameOrPrefix.substr(0, nameOrPrefix.size() - 1) : nameOrPrefix;
    (prefix ? impl_->detailedPrefixes : impl_->detailedExact)[key] = std::move(generator);
}

const Image& AssetRegistry::GetImage(const std::string& name, float detail) {
    // Detail is limited to 1 through 8 and rounded: 1.5 gives 150, 12 gives 800, and 1.004 gives
    // 100, which is the plain picture.
    const int hundredths = static_cast<int>(std::lround(std::clamp(detail, 1.0f, 8.0f) * 100.0f));
    if (hundredths <= 100) return GetImage(name);
    const DetailedImageGenerator* generator = impl_->DetailedFor(name);
    if (!generator) return GetImage(name);
    const auto key = std::make_pair(name, hundredths);
    if (auto it = impl_->detailed.find(key); it != impl_->detailed.end()) return it->second;
    Image image;
    try {
        // The generator receives the rounded detail, so 1.501 and 1.5 share the key 150 and the
        // very same picture.
        image = (*generator)(name, hundredths / 100.0f);
    } catch (const std::exception& e) {
        Log::Warning("asset: the generator for '" + name + "' failed at detail " + std::to_string(hundredths) +
                     "%: " + e.what());
    }
    // A copy that could not be made stands in as the plain picture, once.
    if (image.empty()) image = GetImage(name);
    return impl_->detailed.emplace(key, std::move(image)).first->second;
}

bool AssetRegistry::HasDetail(const std::string& name) const { return impl_->DetailedFor(name) != nullptr; }

// Sounds have no detailed copies, so the counter moves only when a cached sound was re-made.
void AssetRegistry::RegisterSound(const std::string& nameOrPrefix, SoundGenerator generator) {
    Choice added = impl_->sounds.Add(nameOrPrefix, std::move(generator));
    if (impl_->Refresh(impl_->sounds, added) > 0) ++soundGeneration_;
}

const Image& AssetRegistry::GetImage(const std::string& name) { return impl_->Get(impl_->images, name); }

const Sound& AssetRegistry::GetSound(const std::string& name) { return impl_->Get(impl_->sounds, name); }

bool AssetRegistry::HasImage(const std::string& name) const { return impl_->Has(impl_->images, name, ".png"); }

bool AssetRegistry::HasSound(const std::string& name) const { return impl_->Has(impl_->sounds, name, ".wav"); }

// Names may contain folders, as in "ui/button", but must stay relative: joining a path that starts
// with '/' would discard the asset folder altogether. Backslashes are refused because Windows
// treats them as separators.
bool AssetRegistry::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    std::string_view rest(name);
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        // Dots matter only as a whole segment: "ui/a..b" passes, "ui/../b" does not.
        if (segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

// The sum of the square indices decides the colour: pixel (0, 0) gives 0 and is magenta, (8, 0)
// gives 1 and is black, (8, 8) gives 2 and is magenta again.
Image AssetRegistry::PlaceholderImage() {
    constexpr int kSize = 32;
    constexpr int kSquare = 8;
    Image image;
    image.width = kSize;
    image.height = kSize;
    image.pixels.resize(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            image.At(x, y) = ((x / kSquare + y / kSquare) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    return image;
}

}  // namespace engine
