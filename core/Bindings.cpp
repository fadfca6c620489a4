#include "core/Bindings.h"

#include <algorithm>

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"

namespace core {
namespace {

using engine::GamepadButton;
using engine::Key;

Binding Make(Action action, std::string name, std::vector<Key> keys, std::vector<GamepadButton> buttons,
             std::string control, std::string whatK, std::string whatE, std::string touchK, std::string touchE,
             bool help = true) {
    return {action, std::move(name), std::move(keys), std::move(buttons), std::move(control), std::move(whatK),
            std::move(whatE), std::move(touchK), std::move(touchE), help};
}

Binding Menu(Action action, std::string name, Key key, std::string control, std::string whatK, std::string whatE) {
    Binding b = Make(action, std::move(name), {key}, {}, std::move(control), std::move(whatK), std::move(whatE),
                     "메뉴 막대의 버튼", "its button on the menu bar");
    b.menu = true;
    return b;
}

}  // namespace

Bindings& Bindings::Current() { return engine::Engine::Current().Service<Bindings>(); }

std::vector<Binding> Bindings::Defaults() {
    using A = Action;
    return {
        Make(A::WalkLeft, "walkLeft", {Key::Left, Key::A}, {GamepadButton::DpadLeft}, "JoyStick", "왼쪽으로 걷기",
             "Walk left", "조이스틱을 왼쪽으로 끌기", "drag the joystick left"),
        Make(A::WalkRight, "walkRight", {Key::Right, Key::D}, {GamepadButton::DpadRight}, "JoyStick",
             "오른쪽으로 걷기", "Walk right", "조이스틱을 오른쪽으로 끌기", "drag the joystick right"),
        Make(A::Up, "up", {Key::Up, Key::W}, {GamepadButton::DpadUp}, "JoyStick", "포탈 들어가기 (포탈 안에서 누르기)",
             "Enter a portal (press it standing in one)", "조이스틱을 위로 끌기", "drag the joystick up"),
        Make(A::Down, "down", {Key::Down, Key::S}, {GamepadButton::DpadDown}, "JoyStick", "멈추기", "Stop",
             "조이스틱을 아래로 끌기", "drag the joystick down", false),
        Make(A::Jump, "jump", {Key::Space, Key::X}, {GamepadButton::South}, "JumpButton",
             "점프, 공중에서 한 번 더 누르면 대시", "Jump; press again in the air to dash", "점프 버튼",
             "the jump button"),
        Make(A::Attack, "attack", {Key::Z, Key::J}, {GamepadButton::West}, "AttackButton", "칼 휘두르기",
             "Swing the sword", "칼 버튼", "the sword button"),
        Make(A::TeleportUp, "teleportUp", {Key::E}, {GamepadButton::RightShoulder}, "TeleportUpButton",
             "위층으로 순간이동", "Teleport to the floor above", "위 화살표 버튼", "the up-arrow button"),
        Make(A::TeleportDown, "teleportDown", {Key::F}, {GamepadButton::LeftShoulder}, "TeleportDownButton",
             "아래층으로 순간이동", "Teleport to the floor below", "아래 화살표 버튼", "the down-arrow button"),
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
        Make(A::Back, "back", {Key::Escape}, {GamepadButton::East, GamepadButton::Back}, "",
             "창 닫기 / 게임 종료 묻기", "Close a panel / ask to quit", "닫기 버튼", "its close button"),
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

void Bindings::Rebind(Action action, std::vector<engine::Key> keys, std::vector<engine::GamepadButton> buttons) {
    for (Binding& b : table_)
        if (b.action == action) {
            b.keys = std::move(keys);
            b.buttons = std::move(buttons);
        }
}

bool Bindings::Pressed(Action action, const engine::Input& input) const {
    const Binding& b = Of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return input.GetKeyDown(k); }) ||
           std::any_of(b.buttons.begin(), b.buttons.end(), [&](GamepadButton g) { return input.GetGamepadButtonDown(g); });
}

bool Bindings::Held(Action action, const engine::Input& input) const {
    const Binding& b = Of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return input.GetKey(k); });
}

engine::Vec2 Bindings::MoveAxis(const engine::Input& input) const {
    const auto keys = [&](Action a) { return Held(a, input) ? 1.0f : 0.0f; };
    const engine::Vec2 byKeys{keys(Action::WalkRight) - keys(Action::WalkLeft), keys(Action::Up) - keys(Action::Down)};
    if (byKeys.x != 0.0f || byKeys.y != 0.0f) return byKeys;
    const engine::Vec2 stick = input.GamepadStick();
    if (stick.x != 0.0f || stick.y != 0.0f) return {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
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
    for (Key k : Of(action).keys) out += (out.empty() ? "" : " / ") + std::string(engine::Input::NameOf(k));
    return out;
}

std::string Bindings::ButtonName(engine::GamepadButton button) {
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
        case GamepadButton::Count: break;
    }
    return {};
}

std::string Bindings::ButtonsText(Action action) const {
    std::string out;
    for (GamepadButton g : Of(action).buttons) out += (out.empty() ? "" : " / ") + ButtonName(g);
    return out;
}

}  // namespace core
