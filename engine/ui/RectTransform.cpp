/*
 * Turns anchors, pivot, offset and size into rectangles in reference pixels. Load fills the fields
 * from JSON, going through the preset and margin setters, which write the same public fields that
 * a caller may set directly. ComputeRect is plain arithmetic on one parent rectangle, and
 * ScreenRect applies it down the chain from the canvas to the object. No result is stored, so a
 * changed field shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

struct Preset {
    const char* name;
    Vec2 point;
};

constexpr Preset kPresets[] = {
    {"topleft", {0, 0}},    {"top", {0.5f, 0}},       {"topright", {1, 0}},
    {"left", {0, 0.5f}},    {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottomleft", {0, 1}}, {"bottom", {0.5f, 1}},    {"bottomright", {1, 1}},
};

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Case is ignored. Position and size stay as they were, and an unknown name changes nothing.
bool RectTransform::SetAnchorPreset(const std::string& name) {
    std::string key = Lower(name);
    if (key == "middlecenter") key = "center";
    if (key == "stretch") {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        return true;
    }
    for (const Preset& p : kPresets)
        if (key == p.name) {
            SetAnchorPoint(p.point);
            return true;
        }
    return false;
}

void RectTransform::SetAnchorPoint(Vec2 point) {
    anchorMin = point;
    anchorMax = point;
    pivot = point;
}

void RectTransform::SetMargins(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The anchors span the whole parent, so the size is negative by the insets: 10 left and 30
    // right in a parent 200 wide give -40, a width of 160.
    sizeDelta = {-(left + right), -(top + bottom)};
    // The pivot sits between the insets in proportion, so that the edges land exactly.
    anchoredPosition = {left * (1.0f - pivot.x) - right * pivot.x, top * (1.0f - pivot.y) - bottom * pivot.y};
}

void RectTransform::Load(const ContentReader& r) {
    bool stretch = false;
    if (r.Has("anchor")) {
        std::string preset = r.GetString("anchor");
        if (!SetAnchorPreset(preset)) r.Error("unknown anchor preset \"" + preset + "\"");
        stretch = Lower(preset) == "stretch";
        // A stretched rect covers its parent unless a size says otherwise.
        if (stretch) sizeDelta = {0, 0};
    }
    // Read after the preset, so that explicit values override what it set.
    anchorMin = r.GetVec2("anchorMin", anchorMin);
    anchorMax = r.GetVec2("anchorMax", anchorMax);
    pivot = r.GetVec2("pivot", pivot);
    anchoredPosition = r.GetVec2("position", anchoredPosition);
    sizeDelta = r.GetVec2("size", sizeDelta);
    // Margins come last: SetMargins overwrites the anchors, size and position read above, and it
    // needs the final pivot to work out the position.
    if (r.Has("margins")) {
        std::vector<float> m = r.GetFloats("margins");
        if (m.size() == 4) SetMargins(m[0], m[1], m[2], m[3]);
        else r.Error("margins needs [left, top, right, bottom]");
    }
}

// With both x anchors 0.5, pivot 0.5, size 100 and position 10 in a parent at x 0 and 200 wide,
// the span is 0, w is 100, pivotX is 110 and the left edge lands at 60.
Rect RectTransform::ComputeRect(const Rect& parent) const {
    float left = parent.x + anchorMin.x * parent.w;
    float right = parent.x + anchorMax.x * parent.w;
    float top = parent.y + anchorMin.y * parent.h;
    float bottom = parent.y + anchorMax.y * parent.h;
    float w = (right - left) + sizeDelta.x;
    float h = (bottom - top) + sizeDelta.y;
    // The anchors' reference point for the pivot lies between the anchors at the pivot's fraction.
    float pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
    float pivotY = top + (bottom - top) * pivot.y + anchoredPosition.y;
    return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

Rect RectTransform::ScreenBounds() {
    return {0, 0, static_cast<float>(Renderer::kReferenceWidth), static_cast<float>(Renderer::kReferenceHeight)};
}

std::optional<Rect> RectTransform::ScreenRect(const GameObject& object) {
    // The canvas itself covers the screen; everything under it nests inside.
    if (object.GetComponent<Canvas>()) return ScreenBounds();
    GameObject* parent = object.parent();
    if (!parent) return std::nullopt;
    // Climbs until an ancestor has a canvas; a chain that ends without one gives nullopt all the
    // way back down.
    std::optional<Rect> parentRect = ScreenRect(*parent);
    if (!parentRect) return std::nullopt;
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->ComputeRect(*parentRect);
    return parentRect;
}

}  // namespace engine::ui
