/*
 * Keeps one table that ties each action to its keys, gamepad buttons, on-screen control and help
 * texts, and answers input queries from it. Queries look an action up through Of(), single edits
 * through Mutable(), and an edit that changes the table raises generation_. BindKey() and
 * BindButton() keep one input from serving two clashing actions by handing the other action the
 * input being replaced. A gamepad button may still serve two actions when one of them needs a
 * second button held; InLayer() decides which of them a press belongs to.
 */
#include "core/Bindings.h"

#include <algorithm>

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"

namespace core {
namespace {

using engine::GamepadButton;
using engine::Key;

// Values are given by position, so their order must match the fields of Binding. The last two
// leave the binding outside the menus and without a hold button; Menu() and ActionButton() set
// those afterwards.
Binding Make(Action action, std::string name, std::vector<Key> keys, std::vector<GamepadButton> buttons,
             std::string control, std::string whatK, std::string whatE, std::string touchK, std::string touchE,
             bool help = true) {
    return {action,
            std::move(name),
            std::move(keys),
            std::move(buttons),
            std::move(control),
            std::move(whatK),
            std::move(whatE),
            std::move(touchK),
            std::move(touchE),
            help,
            false,
            std::nullopt};
}

// Menu bar entries start with one key and no gamepad button, and share one touch text.
Binding Menu(Action action, std::string name, Key key, std::string control, std::string whatK, std::string whatE) {
    Binding b = Make(action, std::move(name), {key}, {}, std::move(control), std::move(whatK), std::move(whatE),
                     "메뉴 막대의 버튼", "its button on the menu bar");
    b.menu = true;
    return b;
}

/// An action button's binding: its key, and a gamepad button (of the layer `hold` holds).
Binding ActionButton(Action action, std::string name, Key key, GamepadButton button, std::optional<GamepadButton> hold,
                     std::string control, std::string whatK, std::string whatE, std::string touchK, std::string touchE,
                     bool help = true) {
    Binding b = Make(action, std::move(name), {key}, {button}, std::move(control), std::move(whatK), std::move(whatE),
                     std::move(touchK), std::move(touchE), help);
    // With a hold button set, the gamepad button counts only while that one is down. The key is
    // not affected: G switches the page without East.
    b.hold = hold;
    return b;
}

}  // namespace

// The table belongs to the running engine, so an engine must be current when this is called.
Bindings& Bindings::Current() { return engine::Engine::Current().Service<Bindings>(); }

std::vector<Binding> Bindings::Defaults() {
    using A = Action;
    // Some inputs appear twice on purpose. South is both jump and confirm, which Clash() allows,
    // and each d-pad direction serves a skill alone and another action with East held, which
    // InLayer() tells apart.
    return {
        // The left stick walks (MoveAxis); the d-pad is the skill buttons'.
        Make(A::WalkLeft, "walkLeft", {Key::Left, Key::A}, {}, "JoyStick", "왼쪽으로 걷기", "Walk left",
             "조이스틱을 왼쪽으로 끌기", "drag the joystick left"),
        Make(A::WalkRight, "walkRight", {Key::Right, Key::D}, {}, "JoyStick", "오른쪽으로 걷기", "Walk right",
             "조이스틱을 오른쪽으로 끌기", "drag the joystick right"),
        Make(A::Up, "up", {Key::Up, Key::W}, {}, "JoyStick", "포탈 들어가기 (포탈 안에서 누르기)",
             "Enter a portal (press it standing in one)", "조이스틱을 위로 끌기", "drag the joystick up"),
        Make(A::Down, "down", {Key::Down, Key::S}, {}, "JoyStick", "멈추기", "Stop", "조이스틱을 아래로 끌기",
             "drag the joystick down", false),
        Make(A::Jump, "jump", {Key::Space, Key::X}, {GamepadButton::South}, "JumpButton",
             "점프, 공중에서 한 번 더 누르면 대시", "Jump; press again in the air to dash", "점프 버튼",
             "the jump button"),
        Make(A::Attack, "attack", {Key::Z, Key::J}, {GamepadButton::West}, "AttackButton", "칼 휘두르기",
             "Swing the sword", "칼 버튼", "the sword button"),
        Make(A::TeleportUp, "teleportUp", {Key::E}, {GamepadButton::RightShoulder}, "TeleportUpButton",
             "위층으로 순간이동", "Teleport to the floor above", "위 화살표 버튼", "the up-arrow button"),
        Make(A::TeleportDown, "teleportDown", {Key::F}, {GamepadButton::LeftShoulder}, "TeleportDownButton",
             "아래층으로 순간이동", "Teleport to the floor below", "아래 화살표 버튼", "the down-arrow button"),
        // The action buttons. The four outer skill buttons of the page shown take 1 to 4 (the
        // pages share them) and the d-pad by where they sit around the middle one; holding
        // East turns the d-pad to the page switch and the potions.
        ActionButton(A::Skill1, "skill1", Key::Num1, GamepadButton::DpadRight, std::nullopt, "skillButton1",
                     "스킬 버튼 1 (다른 쪽에서는 6)", "Skill button 1 (6 on the other page)", "스킬 버튼",
                     "the skill buttons"),
        ActionButton(A::Skill2, "skill2", Key::Num2, GamepadButton::DpadUp, std::nullopt, "skillButton2",
                     "스킬 버튼 2 (다른 쪽에서는 7)", "Skill button 2 (7 on the other page)", "", ""),
        ActionButton(A::Skill3, "skill3", Key::Num3, GamepadButton::DpadDown, std::nullopt, "skillButton3",
                     "스킬 버튼 3 (다른 쪽에서는 8)", "Skill button 3 (8 on the other page)", "", ""),
        ActionButton(A::Skill4, "skill4", Key::Num4, GamepadButton::DpadLeft, std::nullopt, "skillButton4",
                     "스킬 버튼 4 (다른 쪽에서는 9)", "Skill button 4 (9 on the other page)", "", ""),
        ActionButton(A::Skill5, "skill5", Key::Num5, GamepadButton::North, std::nullopt, "skillButton5",
                     "가운데 스킬 버튼 5 (비어 있으면 칼 휘두르기)",
                     "Middle skill button 5 (swings the sword while empty)", "가운데 스킬 버튼",
                     "the middle skill button"),
        ActionButton(A::SkillPage, "skillPage", Key::G, GamepadButton::DpadUp, GamepadButton::East, "ChangeButton",
                     "스킬 버튼 쪽 바꾸기 (1-4 / 6-9)", "Switch the skill page (1-4 / 6-9)", "바꾸기 버튼",
                     "the switch button"),
        ActionButton(A::HpPotion, "hpPotion", Key::V, GamepadButton::DpadLeft, GamepadButton::East, "hpButton",
                     "HP 포션 마시기", "Drink the HP potion", "HP 포션 버튼", "the HP potion button"),
        ActionButton(A::MpPotion, "mpPotion", Key::B, GamepadButton::DpadRight, GamepadButton::East, "mpButton",
                     "MP 포션 마시기", "Drink the MP potion", "MP 포션 버튼", "the MP potion button"),
        ActionButton(A::AutoPotion, "autoPotion", Key::U, GamepadButton::DpadDown, GamepadButton::East, "AutoPotionButton",
                     "자동 포션 설정", "Auto potion settings", "자동 포션 버튼", "the auto potion button"),
        Menu(A::Bag, "bag", Key::I, "BagButton", "가방", "Bag"),
        Menu(A::Skills, "skills", Key::K, "SkillButton", "스킬", "Skills"),
        Menu(A::Quests, "quests", Key::Q, "QuestButton", "퀘스트", "Quests"),
        Menu(A::Achievements, "achievements", Key::T, "AchievementButton", "업적", "Trophies"),
        Menu(A::DailyReward, "dailyReward", Key::R, "DailyRewardButton", "출석 보상", "Daily reward"),
        Menu(A::Shop, "shop", Key::P, "ShopButton", "상점", "Shop"),
        Menu(A::Ranking, "ranking", Key::L, "RankingButton", "랭킹", "Ranking"),
        Menu(A::Options, "options", Key::O, "OptionsButton", "옵션", "Options"),
        Menu(A::CloudSave, "cloudSave", Key::C, "CloudSaveButton", "클라우드 저장", "Cloud save"),
        Menu(A::Help, "help", Key::H, "HelpButton", "도움말", "Help"),
        Make(A::Confirm, "confirm", {Key::Enter}, {GamepadButton::South}, "", "메뉴에서 선택", "Choose in a menu",
             "누르기", "tap it"),
        Make(A::Back, "back", {Key::Escape}, {GamepadButton::East, GamepadButton::Back}, "", "창 닫기 / 게임 종료 묻기",
             "Close a panel / ask to quit", "닫기 버튼", "its close button"),
        Make(A::Fullscreen, "fullscreen", {Key::F11}, {}, "", "전체 화면", "Fullscreen", "", ""),
    };
}

const Binding& Bindings::Of(Action action) const {
    for (const Binding& b : table_)
        if (b.action == action) return b;
    return table_.front();  // every action is in the table (tested)
}

std::optional<Action> Bindings::Named(std::string_view name) const {
    for (const Binding& b : table_)
        if (b.name == name) return b.action;
    return std::nullopt;
}

// Replaces both lists as given: nothing is refused and no other action gives up an input, unlike
// BindKey() and BindButton().
void Bindings::Rebind(Action action, std::vector<engine::Key> keys, std::vector<engine::GamepadButton> buttons) {
    Binding& b = Mutable(action);
    b.keys = std::move(keys);
    b.buttons = std::move(buttons);
    ++generation_;
}

Binding& Bindings::Mutable(Action action) {
    for (Binding& b : table_)
        if (b.action == action) return b;
    return table_.front();  // every action is in the table (tested)
}

bool Bindings::Rebindable(Action action) { return action != Action::Fullscreen; }

// Two different actions clash when both are menu controls or neither is, and both can be rebound.
// Jump and Confirm may therefore share South, while Jump and Attack may not share a key.
bool Bindings::Clash(Action a, Action b) {
    const auto menu = [](Action x) { return x == Action::Confirm || x == Action::Back; };
    return a != b && menu(a) == menu(b) && Rebindable(a) && Rebindable(b);
}

// Puts a key into one slot and reports what happened: refused, or which other action lost the key
// and which key it got in return. Setting the key a slot already holds returns early and leaves
// generation_ alone.
Bindings::Change Bindings::BindKey(Action action, std::size_t slot, Key key) {
    Change change;
    // Escape always closes (Back keeps it whatever its slots say) and F11 always switches
    // fullscreen.
    if (!Rebindable(action) || slot >= kKeySlots || key == Key::Unknown || key == Key::F11 || key == Key::Escape) {
        change.refused = true;
        return change;
    }
    Binding& a = Mutable(action);
    // Copied before anything moves, because it is what the other slot or the other action
    // receives. It is empty when the slot lies past the end of the list.
    const std::optional<Key> old = slot < a.keys.size() ? std::optional(a.keys[slot]) : std::nullopt;
    if (old == key) return change;
    // The key already in the other slot: the two slots change places.
    if (auto self = std::find(a.keys.begin(), a.keys.end(), key); self != a.keys.end()) {
        // With walkLeft on Left and A, putting A into slot 0 first turns slot 1 into Left; the
        // assignment after the loop then makes it A and Left.
        if (old) *self = *old;
        else a.keys.erase(self);
    } else {
        for (Binding& b : table_) {
            if (!Clash(action, b.action)) continue;
            auto it = std::find(b.keys.begin(), b.keys.end(), key);
            if (it == b.keys.end()) continue;
            change.other = b.action;
            // Jump has Space and X, Attack has Z and J. Putting Z into Jump's slot 0 gives Attack
            // Space and J, and Jump Z and X. The old key is not handed over if the other action
            // already has it, which would list it twice.
            if (old && std::find(b.keys.begin(), b.keys.end(), *old) == b.keys.end()) {
                *it = *old;
                change.key = old;
            } else {
                // There is nothing to trade, so the other action just loses the key: Z put into an
                // empty slot of skill1 leaves Attack with J, and change.key stays unset.
                b.keys.erase(it);
            }
        }
    }
    // A slot past the end appends, so the list never has gaps, and the key may land in a lower
    // slot than the one asked for.
    if (slot < a.keys.size()) a.keys[slot] = key;
    else a.keys.push_back(key);
    ++generation_;
    return change;
}

// Works like BindKey() but has no slot: it replaces the first button and leaves any further ones.
// Back on East and Back, bound to Start, becomes Start and Back.
Bindings::Change Bindings::BindButton(Action action, GamepadButton button) {
    Change change;
    if (!Rebindable(action)) {
        change.refused = true;
        return change;
    }
    Binding& a = Mutable(action);
    // A button that opens a layer of other buttons is that layer's (the menus' own layer
    // aside: East both closes a panel and holds the potions).
    for (const Binding& b : table_)
        if (b.hold == button && Clash(action, b.action)) {
            // By default East holds the layer of skillPage and the potions, so Jump cannot take
            // it, while the menu action Back can.
            change.refused = true;
            return change;
        }
    const std::optional<GamepadButton> old = a.buttons.empty() ? std::nullopt : std::optional(a.buttons.front());
    if (old == button) return change;
    if (auto self = std::find(a.buttons.begin(), a.buttons.end(), button); self != a.buttons.end())
        a.buttons.erase(self);
    for (Binding& b : table_) {
        // Only bindings with the same hold button compete. Giving Jump DpadUp takes it from
        // skill2, but skillPage keeps its DpadUp because that one needs East held.
        if (!Clash(action, b.action) || b.hold != a.hold) continue;
        auto it = std::find(b.buttons.begin(), b.buttons.end(), button);
        if (it == b.buttons.end()) continue;
        change.other = b.action;
        // Jump moved from South to West hands South to Attack, which had West.
        if (old && std::find(b.buttons.begin(), b.buttons.end(), *old) == b.buttons.end()) {
            *it = *old;
            change.button = old;
        } else {
            b.buttons.erase(it);
        }
    }
    if (a.buttons.empty()) a.buttons.push_back(button);
    else a.buttons.front() = button;
    ++generation_;
    return change;
}

// Keys after the cleared one move down a slot: clearing slot 0 of Left and A leaves A in slot 0.
void Bindings::ClearKey(Action action, std::size_t slot) {
    Binding& a = Mutable(action);
    if (!Rebindable(action) || slot >= a.keys.size()) return;
    a.keys.erase(a.keys.begin() + static_cast<std::ptrdiff_t>(slot));
    ++generation_;
}

// Removes the first button only, so the next one, if there is one, becomes the button BindButton()
// replaces.
void Bindings::ClearButton(Action action) {
    Binding& a = Mutable(action);
    if (!Rebindable(action) || a.buttons.empty()) return;
    a.buttons.erase(a.buttons.begin());
    ++generation_;
}

void Bindings::RestoreDefaults() {
    // Replaces the whole table, so a reference obtained earlier from Of() must not be used after
    // this. generation_ goes on counting and is not reset.
    table_ = Defaults();
    ++generation_;
}

bool Bindings::InLayer(const Binding& b, GamepadButton button, const engine::Input& input) const {
    // A binding with a hold button depends on that button alone: DpadUp reaches skillPage only
    // while East is down.
    if (b.hold) return input.GetGamepadButton(*b.hold);
    // No hold of its own: the button is this binding's while no other layer on it is held.
    return std::none_of(table_.begin(), table_.end(), [&](const Binding& other) {
        // With East held, DpadUp is refused to skill2 because skillPage claims it there. South is
        // in no East layer, so it still jumps.
        return other.hold && input.GetGamepadButton(*other.hold) &&
               std::find(other.buttons.begin(), other.buttons.end(), button) != other.buttons.end();
    });
}

// The button must go down in this frame, while the hold button only has to be down. Pressing East
// after DpadUp therefore does not trigger skillPage.
std::optional<GamepadButton> Bindings::PressedButton(Action action, const engine::Input& input) const {
    const Binding& b = Of(action);
    for (GamepadButton g : b.buttons)
        if (input.GetGamepadButtonDown(g) && InLayer(b, g, input)) return g;
    return std::nullopt;
}

// Keys are tested without regard to layers, so a held gamepad button never blocks the keyboard.
bool Bindings::Pressed(Action action, const engine::Input& input) const {
    const Binding& b = Of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return input.GetKeyDown(k); }) ||
           PressedButton(action, input).has_value();
}

// Looks at keys only; MoveAxis() reads the gamepad itself, after the keys.
bool Bindings::Held(Action action, const engine::Input& input) const {
    const Binding& b = Of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return input.GetKey(k); });
}

// Takes the first source that gives a direction: keys, then the stick, then gamepad buttons bound
// to walking. Sources are not added up, so a key overrides a tilted stick.
engine::Vec2 Bindings::MoveAxis(const engine::Input& input) const {
    const auto keys = [&](Action a) { return Held(a, input) ? 1.0f : 0.0f; };
    // Opposite keys cancel out: Left with Right gives 0, and if y is 0 too, the stick is asked
    // next. Left with Up gives -1 and 1.
    const engine::Vec2 byKeys{keys(Action::WalkRight) - keys(Action::WalkLeft), keys(Action::Up) - keys(Action::Down)};
    if (byKeys.x != 0.0f || byKeys.y != 0.0f) return byKeys;
    const engine::Vec2 stick = input.GamepadStick();
    if (stick.x != 0.0f || stick.y != 0.0f) return {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
    // The default walking actions have no gamepad buttons, so this gives 0 until some are bound.
    // Hold layers are not consulted here.
    const auto pad = [&](Action a) {
        const Binding& b = Of(a);
        return std::any_of(b.buttons.begin(), b.buttons.end(), [&](GamepadButton g) { return input.GetGamepadButton(g); })
                   ? 1.0f
                   : 0.0f;
    };
    return {pad(Action::WalkRight) - pad(Action::WalkLeft), pad(Action::Up) - pad(Action::Down)};
}

std::string Bindings::KeysText(Action action) const {
    std::string out;
    // The separator goes in front of every name but the first; an action without keys gives an
    // empty text.
    for (Key k : Of(action).keys) out += (out.empty() ? "" : " / ") + std::string(engine::Input::NameOf(k));
    return out;
}

std::string Bindings::ButtonName(engine::GamepadButton button) {
    // The language is read on each call, so a switch shows the next time the text is built.
    const bool ko = PlayerLanguage::IsKorean();
    switch (button) {
        case GamepadButton::South: return ko ? "아래 버튼" : "South";
        case GamepadButton::East: return ko ? "오른쪽 버튼" : "East";
        case GamepadButton::West: return ko ? "왼쪽 버튼" : "West";
        case GamepadButton::North: return ko ? "위 버튼" : "North";
        case GamepadButton::LeftShoulder: return ko ? "왼쪽 숄더" : "Left shoulder";
        case GamepadButton::RightShoulder: return ko ? "오른쪽 숄더" : "Right shoulder";
        case GamepadButton::Back: return ko ? "뒤로 버튼" : "Back";
        case GamepadButton::Start: return ko ? "시작 버튼" : "Start";
        case GamepadButton::DpadUp: return ko ? "방향 패드 위" : "D-pad up";
        case GamepadButton::DpadDown: return ko ? "방향 패드 아래" : "D-pad down";
        case GamepadButton::DpadLeft: return ko ? "방향 패드 왼쪽" : "D-pad left";
        case GamepadButton::DpadRight: return ko ? "방향 패드 오른쪽" : "D-pad right";
        case GamepadButton::LeftStick: return ko ? "왼쪽 스틱 누르기" : "Left stick press";
        case GamepadButton::RightStick: return ko ? "오른쪽 스틱 누르기" : "Right stick press";
        case GamepadButton::LeftTrigger: return ko ? "왼쪽 트리거" : "Left trigger";
        case GamepadButton::RightTrigger: return ko ? "오른쪽 트리거" : "Right trigger";
        case GamepadButton::Count: break;
    }
    return {};
}

std::string Bindings::ButtonsText(Action action) const {
    const Binding& b = Of(action);
    // The hold button is repeated before each button, so skillPage reads "East + D-pad up" in
    // English.
    const std::string held = b.hold ? ButtonName(*b.hold) + " + " : std::string();
    std::string out;
    for (GamepadButton g : b.buttons) out += (out.empty() ? "" : " / ") + held + ButtonName(g);
    return out;
}

}  // namespace core
