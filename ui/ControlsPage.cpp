/*
 * Builds one row per rebindable action and runs the wait for a new key or button. A click on a
 * cell calls Choose, which suspends the menu keys and sets waiting_; from the next frame on,
 * Update reads the input and passes it to Cancel, Clear, BindKey or BindButton. The last three
 * change the live table, set the status line and finish in Done, which ends the wait and stores
 * the table. Each way out of a wait must lift the suspension again, or the menus would stay deaf
 * to keys.
 */
#include "ui/ControlsPage.h"

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BindingSettings.h"
#include "ui/Prompts.h"

namespace ui {
namespace {

using engine::GamepadButton;
using engine::Key;

constexpr engine::Color kCell = engine::Color::Bytes(29, 40, 64, 255);
constexpr engine::Color kWaiting = engine::Color::Bytes(214, 150, 40, 255);

bool KoreanNow() { return core::PlayerLanguage::IsKorean(); }

const char* SlotName(std::size_t slot, bool pad) { return pad ? "pad" : slot == 0 ? "key1" : "key2"; }

// The hold prefix belongs to the action's binding and not to the button, so the same button can
// read differently for two actions.
std::string PadText(const core::Binding& b, GamepadButton g) {
    std::string out = b.hold ? std::string(engine::Input::GamepadLabel(*b.hold, Prompts::PadLayout())) + " + " : "";
    return out + std::string(engine::Input::GamepadLabel(g, Prompts::PadLayout()));
}

}  // namespace

std::string ControlsPage::ShortName(const core::Binding& b, bool korean) {
    // The table's descriptions, up to the first explanation.
    std::string name = korean ? b.what_K : b.what_E;
    // Each cut works on what the one before left, so the name ends at the earliest of the three
    // separators. "Jump (up, or climb); twice" becomes "Jump (up, or climb)" and then "Jump".
    for (const char* cut : {";", " (", ", "})
        if (const std::size_t at = name.find(cut); at != std::string::npos) name.resize(at);
    if (b.menu) name = (korean ? "메뉴: " : "Menu: ") + name;
    return name;
}

std::string ControlsPage::CellName(const core::Binding& b, std::size_t slot, bool pad) {
    return "Bind_" + b.name + "_" + SlotName(slot, pad);
}

void ControlsPage::BindControls() {
    BuildRows();
    Bind("Window/ControlsRestoreButton", [this] { RestoreDefaults(); });
}

void ControlsPage::BuildRows() {
    engine::GameObject* content = Child("Window/List/Content");
    engine::GameObject* pattern = content ? content->FindChild("RowTemplate") : nullptr;
    // built_ is set only once the template is found, so a call that comes too early can be
    // repeated, while a call after success adds no second set of rows or listeners.
    if (!pattern || built_) return;
    built_ = true;
    for (const core::Binding& b : core::Bindings::Current().table()) {
        if (!core::Bindings::Rebindable(b.action)) continue;
        engine::GameObject* row = engine::GameObject::Instantiate(*pattern, std::nullopt, 0.0f, content);
        row->SetName("Row_" + b.name);
        row->SetActive(true);
        const auto cell = [&](const char* child, std::size_t slot, bool pad) {
            engine::GameObject* object = row->FindChild(child);
            if (!object) return;
            // The cell is found by its template name and then renamed; Refresh looks it up by the
            // new name, so both must use CellName.
            object->SetName(CellName(b, slot, pad));
            // The listener outlives this loop, so it takes the action, slot and pad flag by value
            // and holds no reference to the binding or the row.
            if (auto* button = object->GetComponent<engine::ui::Button>())
                button->onClick.AddListener(*this, [this, action = b.action, slot, pad] {
                    Choose({action, slot, pad});
                });
        };
        cell("Key1", 0, false);
        cell("Key2", 1, false);
        cell("Pad", 0, true);
    }
}

std::string ControlsPage::CellText(const core::Binding& b, std::size_t slot, bool pad) const {
    // The waiting prompt goes before the bound key, so the cell shows it even when its slot is
    // filled.
    if (waiting_ && *waiting_ == Cell{b.action, slot, pad}) return KoreanNow() ? "누르세요…" : "Press…";
    if (pad) return b.buttons.empty() ? "—" : PadText(b, b.buttons.front());
    return slot < b.keys.size() ? engine::Input::KeyLabel(b.keys[slot]) : "—";
}

void ControlsPage::Refresh() {
    engine::GameObject* content = Child("Window/List/Content");
    if (!content) return;
    const bool korean = KoreanNow();
    for (const core::Binding& b : core::Bindings::Current().table()) {
        engine::GameObject* row = content->FindChild("Row_" + b.name);
        if (!row) continue;
        if (engine::GameObject* label = row->FindChild("Label"))
            if (auto* text = label->GetComponent<engine::ui::Text>()) text->text = ShortName(b, korean);
        for (const Cell c : {Cell{b.action, 0, false}, Cell{b.action, 1, false}, Cell{b.action, 0, true}}) {
            engine::GameObject* object = row->FindChild(CellName(b, c.slot, c.pad));
            if (!object) continue;
            if (engine::GameObject* label = object->FindChild("Label"))
                if (auto* text = label->GetComponent<engine::ui::Text>()) text->text = CellText(b, c.slot, c.pad);
            // Comparing the optional with a cell is false when nothing waits, so every cell then
            // returns to the plain colour.
            if (auto* image = object->GetComponent<engine::ui::Image>())
                image->color = waiting_ == c ? kWaiting : kCell;
        }
    }
    SetText("Window/Status", status_);
}

void ControlsPage::Say(const std::string& text) {
    status_ = text;
    SetText("Window/Status", status_);
}

void ControlsPage::Choose(Cell cell) {
    engine::Engine& e = engine::Engine::Current();
    waiting_ = cell;
    // Update skips this frame; otherwise the Enter press that chose the cell would be read as the
    // new key.
    waitFrame_ = e.clock().frameCount;
    // Until the key comes, no key works the menus or the game: it is the one to bind.
    e.events().SuspendKeys(true);
    const bool korean = KoreanNow();
    const std::string name = ShortName(core::Bindings::Current().Of(cell.action), korean);
    if (cell.pad) Say(korean ? name + ": 새 게임패드 버튼을 누르세요" : name + ": press the new gamepad button");
    else Say(korean ? name + ": 새 키를 누르세요" : name + ": press the new key");
    Refresh();
}

void ControlsPage::Cancel() {
    // OnHidden calls this whether or not a cell waits. Without the check, hiding the page would
    // release a suspension it may not hold and wipe the last status message.
    if (!waiting_) return;
    waiting_.reset();
    engine::Engine::Current().events().SuspendKeys(false);
    Say("");
    Refresh();
}

// Ends a wait but keeps the status text, so callers speak before calling it. It also runs after a
// refused key, which ends the wait as well.
void ControlsPage::Done() {
    waiting_.reset();
    engine::Engine::Current().events().SuspendKeys(false);
    BindingSettings::Store();
    Refresh();
}

void ControlsPage::Clear() {
    // Needs a waiting cell, which Update has checked. The copy is taken because Done resets
    // waiting_.
    const Cell cell = *waiting_;
    core::Bindings& table = core::Bindings::Current();
    if (cell.pad) table.ClearButton(cell.action);
    else table.ClearKey(cell.action, cell.slot);
    const std::string name = ShortName(table.Of(cell.action), KoreanNow());
    Say(KoreanNow() ? name + ": 지웠습니다" : name + ": cleared");
    Done();
}

void ControlsPage::BindKey(Key key) {
    const Cell cell = *waiting_;
    core::Bindings& table = core::Bindings::Current();
    // The change names the action that lost the key and the key it got in return. If other is Jump
    // and key is K, binding J to Attack reads "J now does Attack; Jump takes K"; with no key in
    // return, the text says that Jump no longer has one there.
    const core::Bindings::Change change = table.BindKey(cell.action, cell.slot, key);
    const bool korean = KoreanNow();
    const std::string label = engine::Input::KeyLabel(key);
    const std::string name = ShortName(table.Of(cell.action), korean);
    if (change.refused) {
        Say(korean ? label + " 키는 바꿀 수 없습니다" : label + " stays as it is and cannot be bound");
    } else if (change.other) {
        const std::string other = ShortName(table.Of(*change.other), korean);
        const std::string rest = change.key ? engine::Input::KeyLabel(*change.key) : std::string();
        if (korean)
            Say(label + ": " + name + "(으)로 옮겼습니다. " + other + (rest.empty() ? "에서는 빠졌습니다" : ": " + rest));
        else
            Say(label + " now does " + name + "; " + other +
                (rest.empty() ? " no longer has a key there" : " takes " + rest));
    } else {
        Say(name + ": " + label);
    }
    Done();
}

void ControlsPage::BindButton(GamepadButton button) {
    const Cell cell = *waiting_;
    core::Bindings& table = core::Bindings::Current();
    const core::Bindings::Change change = table.BindButton(cell.action, button);
    const bool korean = KoreanNow();
    const std::string label(engine::Input::GamepadLabel(button, Prompts::PadLayout()));
    const std::string name = ShortName(table.Of(cell.action), korean);
    if (change.refused) {
        Say(korean ? label + " 버튼은 두 번째 버튼 묶음을 여는 버튼입니다"
                   : label + " is held for the second set of buttons");
    } else if (change.other) {
        const std::string other = ShortName(table.Of(*change.other), korean);
        // The button given up is shown with the other action's binding, since that action's hold
        // button may differ from this one's.
        const std::string rest = change.button ? PadText(table.Of(*change.other), *change.button) : std::string();
        if (korean)
            Say(label + ": " + name + "(으)로 옮겼습니다. " + other + (rest.empty() ? "에서는 빠졌습니다" : ": " + rest));
        else
            Say(label + " now does " + name + "; " + other +
                (rest.empty() ? " no longer has a button" : " takes " + rest));
    } else {
        Say(name + ": " + PadText(table.Of(cell.action), button));
    }
    Done();
}

void ControlsPage::RestoreDefaults() {
    // Cancel clears the status line, so it must come before the message below.
    if (waiting_) Cancel();
    core::Bindings::Current().RestoreDefaults();
    BindingSettings::Store();
    Say(KoreanNow() ? "기본 조작으로 되돌렸습니다" : "The default controls are back");
    Refresh();
}

// The order of the tests decides what a press means while a cell waits: leaving the page or a
// pointer press cancels, then Escape cancels, then Backspace or Delete empties the cell, and only
// what remains is bound. These three keys can therefore not be bound from this page.
void ControlsPage::Update() {
    engine::Engine& e = engine::Engine::Current();
    if (!waiting_ || e.clock().frameCount == waitFrame_) return;
    if (!shown()) {
        Cancel();
        return;
    }
    const engine::Input& input = e.input();
    for (const engine::PointerEvent& p : input.pointerEvents())
        if (p.kind == engine::PointerEvent::Kind::Down) {
            Cancel();
            return;
        }
    // The pad's Back cancels only for a pad cell; a waiting key cell ignores the gamepad
    // altogether.
    if (input.GetKeyDown(Key::Escape) || (waiting_->pad && input.GetGamepadButtonDown(GamepadButton::Back))) {
        Cancel();
        return;
    }
    if (input.GetKeyDown(Key::Backspace) || input.GetKeyDown(Key::Delete)) {
        Clear();
        return;
    }
    if (waiting_->pad) {
        // If several buttons go down in one frame, the one with the lowest enum value is bound and
        // the rest are ignored. The key scan below works the same way.
        for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
            if (input.GetGamepadButtonDown(static_cast<GamepadButton>(i))) {
                BindButton(static_cast<GamepadButton>(i));
                return;
            }
        // Leaves before the key scan, so an ordinary key press does not end the wait of a pad
        // cell.
        return;
    }
    for (int i = 1; i < static_cast<int>(Key::Count); ++i)
        if (input.GetKeyDown(static_cast<Key>(i))) {
            BindKey(static_cast<Key>(i));
            return;
        }
}

}  // namespace ui
