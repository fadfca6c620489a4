#pragma once
// The interface's default look: one palette (dark slate panels, steel-blue controls, a
// gold accent for focus and progress) and the shapes every widget draws with: rounded
// rectangles and frames built from plain filled rows, so they look the same on the
// software renderer, at any size, with no art files.
#include "engine/Math.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class Theme {
public:
    static constexpr Color kPanel = Color::Bytes(24, 30, 44, 240);
    static constexpr Color kPanelBorder = Color::Bytes(96, 114, 150);
    static constexpr Color kButton = Color::Bytes(48, 82, 126);
    static constexpr Color kButtonHighlighted = Color::Bytes(66, 106, 158);
    static constexpr Color kButtonPressed = Color::Bytes(30, 52, 84);
    static constexpr Color kButtonDisabled = Color::Bytes(62, 66, 76);
    static constexpr Color kButtonBorder = Color::Bytes(136, 166, 208);
    static constexpr Color kAccent = Color::Bytes(242, 180, 67);
    /// Refusals and warnings (a field that would not take a character).
    static constexpr Color kDanger = Color::Bytes(232, 72, 64);
    static constexpr Color kText = Color::Bytes(240, 243, 248);
    static constexpr Color kTextMuted = Color::Bytes(150, 160, 178);
    static constexpr Color kTextDisabled = Color::Bytes(120, 126, 138);
    static constexpr Color kField = Color::Bytes(14, 18, 28, 245);
    static constexpr Color kFieldBorder = Color::Bytes(70, 84, 110);
    static constexpr Color kTrack = Color::Bytes(18, 22, 32, 230);
    static constexpr Color kSlot = Color::Bytes(34, 40, 56, 235);
    static constexpr Color kSlotBorder = Color::Bytes(78, 90, 116);
    static constexpr Color kShadow = Color::Bytes(0, 0, 0, 150);

    /// Corner radius of controls, in reference pixels.
    static constexpr float kRadius = 8.0f;
    /// Corner radius of panels.
    static constexpr float kPanelRadius = 12.0f;
    /// Text size of controls that draw their own text, in reference pixels.
    static constexpr int kFontSize = 24;

    /// Channel-wise product, clamped to [0, 1] (tints above 1 brighten).
    static Color Multiply(Color a, Color b);
    /// `c` with its red, green and blue scaled by `factor` (alpha kept).
    static Color Shade(Color c, float factor);

    /// A filled rectangle with rounded corners of `radius` pixels.
    static void FillRounded(Renderer& out, Rect rect, float radius, Color fill);
    /// A rounded rectangle with a border `borderWidth` pixels wide inside its edge; the fill
    /// and the border never overlap, so translucent colours blend once.
    static void FrameRounded(Renderer& out, Rect rect, float radius, Color fill, Color border, float borderWidth);
    /// A filled circle (or rounded capsule) inside `rect`.
    static void FillCircle(Renderer& out, Rect rect, Color fill);
    /// The ring drawn around the control that has keyboard or gamepad focus.
    static void FocusRing(Renderer& out, Rect rect);
};

}  // namespace engine::ui
