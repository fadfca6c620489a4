#pragma once
// Checked reading of content files. Every getter takes a fallback; a value of the wrong
// type, or a key nobody read, is reported with its file and JSON path, and the fallback
// is used. Content therefore never crashes the game, and one check after loading names
// everything that is wrong.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class GameObject;
class LinkBase;
class LinkResolver;

/// Problems found while reading content, each naming its file and JSON path.
class ContentErrors {
public:
    void Add(const std::string& file, const std::string& path, const std::string& message);
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    /// Logs every line as a warning.
    void Report() const;

private:
    std::vector<std::string> lines_;
};

class ContentReader {
public:
    ContentReader(const nlohmann::json& node, std::string file, std::string path, ContentErrors& errors);
    ~ContentReader();

    bool Has(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool GetBool(const std::string& key, bool fallback = false) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    /// A text that names a thing of `kind` ("monster kind", "sound", ...; see ContentNames);
    /// a name the kind does not know is reported and still returned.
    std::string GetName(const std::string& key, const std::string& kind, const std::string& fallback = "") const;
    /// `[x, y]`.
    Vec2 GetVec2(const std::string& key, Vec2 fallback = {}) const;
    /// `"#rrggbb"`, `"#rrggbbaa"` or `[r, g, b, a]` with channels in 0..1.
    Color GetColor(const std::string& key, Color fallback = Color::White()) const;
    std::vector<std::string> GetStrings(const std::string& key) const;
    std::vector<float> GetFloats(const std::string& key) const;
    std::vector<int> GetInts(const std::string& key) const;

    /// Reads the link `key` into `link` (see Link.h); a missing key keeps the link's default
    /// text. It is resolved with the rest of the tree being built; outside a build (a
    /// reader not made by SceneLoader) the link stays unresolved.
    void GetLink(const std::string& key, LinkBase& link) const;
    /// Reads a list of links; `links` gets one per element.
    template <class L>
    void GetLinks(const std::string& key, std::vector<L>& links) const {
        if (!Has(key)) {
            // The defaults the component was made with.
            for (std::size_t i = 0; i < links.size(); ++i)
                SetLink(PathOf(key) + "/" + std::to_string(i), links[i].text(), links[i]);
            Accept(key);
            return;
        }
        const std::vector<std::string> texts = GetStrings(key);
        links.assign(texts.size(), L{});
        for (std::size_t i = 0; i < texts.size(); ++i)
            SetLink(PathOf(key) + "/" + std::to_string(i), texts[i], links[i]);
    }
    /// Reads a fixed number of links (the first N of the list); returns how many the file
    /// lists, for the caller to insist on N.
    template <class L, std::size_t N>
    std::size_t GetLinks(const std::string& key, std::array<L, N>& links) const {
        const std::vector<std::string> texts = GetStrings(key);
        for (std::size_t i = 0; i < N; ++i)
            SetLink(PathOf(key) + "/" + std::to_string(i), i < texts.size() ? texts[i] : links[i].text(), links[i]);
        return texts.size();
    }
    /// This reader, with the links it reads held by components of `owner` and resolved by
    /// `links`; readers made from it (Child, Array) keep both.
    ContentReader ForObject(GameObject& owner, LinkResolver& links) const;

    /// Reader of an object-valued key (an empty object when missing).
    ContentReader Child(const std::string& key) const;
    /// Readers of the elements of an array-valued key.
    std::vector<ContentReader> Array(const std::string& key) const;

    const nlohmann::json& node() const { return node_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    void Error(const std::string& message) const;
    /// Reports a problem with the value of `key`.
    void KeyError(const std::string& key, const std::string& message) const;
    /// Marks a key as read without reading it (keys handled by the caller).
    void Accept(const std::string& key) const;
    /// Reports keys of this object that no getter asked for (likely typos).
    void ReportUnused() const;

private:
    const nlohmann::json* Find(const std::string& key) const;
    std::string PathOf(const std::string& key) const;
    void SetLink(const std::string& path, const std::string& text, LinkBase& link) const;

    const nlohmann::json& node_;
    std::string file_;
    std::string path_;
    ContentErrors* errors_;
    std::shared_ptr<std::set<std::string>> used_;
    LinkResolver* links_ = nullptr;
    GameObject* owner_ = nullptr;
};

/// Reads a JSON file; a missing or malformed file is reported and yields null.
nlohmann::json ReadJsonFile(const std::string& file, ContentErrors& errors);

}  // namespace engine
