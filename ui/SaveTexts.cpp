/*
 * Turns a storage fault into text for the player, built as Korean and English pairs. Reason gives
 * a clause without a final stop, which Warning, QuitWarning and LostAtExit set into their own
 * sentences, while Heading and Advice hold complete texts for each fault. Join puts sentences
 * together where a text has several parts. Nothing here keeps state, so the functions can be
 * called in any order.
 */
#include "ui/SaveTexts.h"

#include <ctime>

namespace ui {
namespace {

using platform::StoreFault;

// Joins both languages in step: "A." and "B." become "A. B.". An empty second text returns the
// first one without a trailing separator. Only the English half is tested for that, so a text has
// to be filled, or left blank, in both languages together.
core::LocalText Join(const core::LocalText& a, const core::LocalText& b, const char* between = " ") {
    if (b.en.empty()) return a;
    return {a.ko + between + b.ko, a.en + between + b.en};
}

// What to do about a fault found while playing (the game keeps trying meanwhile).
core::LocalText RunningRemedy(StoreFault fault) {
    // These remedies are for a game that is still running, so unlike Advice they do not tell the
    // player to start again. Faults without a case, such as IoError, get the general request to
    // check the disk.
    switch (fault) {
        case StoreFault::DiskFull: return {"디스크 공간을 확보해 주세요.", "Free some space on the disk."};
        case StoreFault::ReadOnly:
        case StoreFault::NoPermission: return {"저장 폴더에 쓸 수 있게 해 주세요.", "Make the save folder writable."};
        case StoreFault::Busy:
            return {"저장 파일을 쓰는 다른 프로그램을 닫아 주세요.", "Close the other program using the save."};
        default: return {"디스크를 확인해 주세요.", "Check the disk."};
    }
}

// Gives the local time of day without a date. localtime_r fills the caller's own struct, so no
// static buffer is shared with other users of the time functions.
std::string ClockText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    localtime_r(&t, &parts);
    // "%H:%M" needs five characters, as in "09:05", and the terminator, so 16 bytes leave room to
    // spare.
    char text[16];
    std::strftime(text, sizeof(text), "%H:%M", &parts);
    return text;
}

}  // namespace

// The English clauses begin in lower case and have no full stop because callers place them after a
// colon or inside brackets. A new clause has to keep to that form or those sentences read wrongly.
core::LocalText SaveTexts::Reason(StoreFault fault) {
    switch (fault) {
        case StoreFault::None: return {"문제가 없습니다", "nothing is wrong"};
        case StoreFault::SaveMissing: return {"저장 파일이 없거나 비어 있습니다", "the save file is missing or empty"};
        case StoreFault::SaveDamaged: return {"저장 파일이 손상되었습니다", "the save file is damaged"};
        case StoreFault::NotASave:
            return {"저장 파일이 이 게임의 저장 파일이 아닙니다", "the save file is not a save of this game"};
        case StoreFault::NewerFormat:
            return {"새 버전의 게임이 만든 저장 파일입니다", "the save was made by a newer version of the game"};
        case StoreFault::KeyMissing: return {"저장 키 파일이 없습니다", "the save's key file is missing"};
        case StoreFault::KeyDamaged: return {"저장 키 파일이 손상되었습니다", "the save's key file is damaged"};
        case StoreFault::WrongKey:
            return {"키 파일이 이 저장 데이터의 키가 아닙니다", "the key file is not this save's key"};
        case StoreFault::ReadOnly:
            return {"저장 파일에 쓸 수 없습니다(읽기 전용)", "the save cannot be written (it is read-only)"};
        case StoreFault::DiskFull: return {"디스크가 가득 찼습니다", "the disk is full"};
        case StoreFault::NoPermission:
            return {"저장 폴더를 쓸 권한이 없습니다", "there is no permission to use the save folder"};
        case StoreFault::NotAFolder:
            return {"저장 폴더 자리에 다른 파일이 있습니다", "something other than a folder has the save folder's name"};
        case StoreFault::Busy:
            return {"다른 프로그램이 저장 파일을 쓰고 있습니다", "another program is using the save file"};
        case StoreFault::IoError:
            return {"디스크가 읽기/쓰기 오류를 알렸습니다", "the disk reported an input/output error"};
    }
    // The switch has no default label, so a value without a case ends up here and still gets a
    // usable clause.
    return {"알 수 없는 문제입니다", "something unexpected went wrong"};
}

core::LocalText SaveTexts::Heading(StoreFault fault) {
    switch (fault) {
        case StoreFault::SaveMissing: return {"저장 파일이 없습니다", "Your save file is missing"};
        case StoreFault::SaveDamaged: return {"저장 데이터가 손상되었습니다", "Your save is damaged"};
        case StoreFault::NotASave: return {"저장 파일을 읽을 수 없습니다", "Your save file is not a save"};
        case StoreFault::NewerFormat: return {"새 버전의 저장 데이터입니다", "Your save is from a newer version"};
        case StoreFault::KeyMissing: return {"저장 키 파일이 없습니다", "The save's key file is missing"};
        case StoreFault::KeyDamaged: return {"저장 키 파일이 손상되었습니다", "The save's key file is damaged"};
        case StoreFault::WrongKey:
            return {"키 파일이 저장 데이터와 맞지 않습니다", "The key file does not match your save"};
        case StoreFault::ReadOnly: return {"저장 데이터에 쓸 수 없습니다", "Your save cannot be written"};
        case StoreFault::DiskFull: return {"디스크가 가득 찼습니다", "The disk is full"};
        case StoreFault::NoPermission: return {"저장 폴더를 열 권한이 없습니다", "No permission to open your save"};
        case StoreFault::NotAFolder: return {"저장 폴더가 폴더가 아닙니다", "The save folder is not a folder"};
        case StoreFault::Busy:
            return {"저장 파일을 다른 프로그램이 쓰고 있습니다", "Another program is using your save"};
        // None and IoError have no heading of their own and take this general one.
        default: return {"저장 데이터를 열 수 없습니다", "Your save cannot be opened"};
    }
}

// The fault picks the text and the two flags refine it. canRestore matters for a missing or
// unreadable save and for the key faults; canStartNew is looked at only when the save is missing
// and no backup can replace it. The other faults ignore both flags.
core::LocalText SaveTexts::Advice(StoreFault fault, bool canRestore, bool canStartNew) {
    // This is added only to advice where the player may fear for the files, such as a damaged save
    // without a backup or a save from a newer version.
    const core::LocalText kept{"파일은 그대로 두었습니다.", "The files have been left as they are."};
    switch (fault) {
        case StoreFault::SaveMissing:
            if (canRestore)
                return {"새 저장은 만들지 않았습니다. 아래 백업 중 하나로 되돌릴 수 있습니다.",
                        "No new save was made over it. One of the backups below can take its place."};
            return Join({"정상 백업이 없습니다. 저장 파일 prefs.db를 되돌려 놓거나 새로 시작하세요.",
                         "There is no good backup. Put the save file prefs.db back, or start a new save."},
                        canStartNew
                            ? core::LocalText{"새로 시작해도 키 파일은 그대로 둡니다.", "A new save keeps the key file."}
                            : core::LocalText{});
        // In both cases a file still stands in the save's place, so the text offering a restore
        // also says what becomes of that file. The text for a missing save has no need to.
        case StoreFault::SaveDamaged:
        case StoreFault::NotASave:
            if (canRestore)
                return {"아래 백업 중 하나로 되돌릴 수 있습니다. 지금 파일은 따로 보관됩니다.",
                        "One of the backups below can take its place. The current file is kept aside."};
            return Join({"정상 백업이 없습니다.", "There is no good backup."}, kept);
        // For these three faults canRestore stands for a matching copy of the key, not for a
        // backup of the save. The text therefore offers to replace the key file only.
        case StoreFault::KeyMissing:
        case StoreFault::KeyDamaged:
        case StoreFault::WrongKey:
            if (canRestore)
                return {"백업 폴더에 보관된 키 사본이 이 저장 데이터와 맞습니다. 키를 되살릴 수 있습니다.",
                        "The copy of the key kept with the backups matches your save: it can take the key file's place."};
            return Join(
                {"키 파일 device.key의 정상 사본을 저장 폴더에 되돌려 놓으세요. 키가 없으면 저장 데이터를 읽을 수 없습니다.",
                 "Put a good copy of the key file device.key back in the save folder: without it the save cannot be read."},
                kept);
        case StoreFault::NewerFormat:
            return Join({"최신 버전의 게임으로 실행해 주세요.", "Play it with the newer version of the game."}, kept);
        case StoreFault::ReadOnly:
            return {"저장 폴더와 파일에 쓸 수 있게 한 뒤 다시 시작하세요. 이대로는 아무것도 저장되지 않습니다.",
                    "Make the save folder and its files writable, then start again: as it is, nothing could be saved."};
        case StoreFault::DiskFull:
            return {"저장 폴더가 있는 디스크의 공간을 확보한 뒤 다시 시작하세요.",
                    "Free some space on the disk that holds the save folder, then start again."};
        case StoreFault::NoPermission:
            return {"이 사용자가 저장 폴더를 읽고 쓸 수 있게 한 뒤 다시 시작하세요.",
                    "Let this user read and write the save folder, then start again."};
        case StoreFault::NotAFolder:
            return {"그 자리의 파일을 옮긴 뒤 다시 시작하세요.", "Move that file away, then start again."};
        case StoreFault::Busy:
            return {"저장 파일을 쓰는 다른 프로그램을 닫은 뒤 다시 시작하세요.",
                    "Close the other program that uses the save, then start again."};
        // IoError arrives here, as does None.
        default: return Join({"디스크를 확인한 뒤 다시 시작하세요.", "Check the disk, then start again."}, kept);
    }
}

core::LocalText SaveTexts::NoCharacterWarning() {
    return {"선택한 백업에는 캐릭터가 없습니다. 캐릭터를 지키려면 캐릭터가 있는 백업을 고르세요.",
            "The chosen backup holds no character: to keep your character, choose one that does."};
}

core::LocalText SaveTexts::Details(const std::filesystem::path& file, const std::filesystem::path& folder) {
    core::LocalText text{"파일: " + file.string(), "File: " + file.string()};
    // The folder line is left out when no folder is given or when it is the same path as the file,
    // so one path is not listed twice. Otherwise the line break is passed to Join in place of its
    // usual space.
    if (!folder.empty() && folder != file)
        text = Join(text, {"폴더: " + folder.string(), "Folder: " + folder.string()}, "\n");
    return text;
}

// Describes a copy by how much is known about it: one that does not open shows only its time, one
// without characters says so, and the rest list their levels. An unknown time shows as "?".
core::LocalText SaveTexts::Copy(const persistence::SaveCopy& copy) {
    const std::string when = copy.taken.empty() ? std::string("?") : copy.taken;
    // This test comes before the summary is used, so levels are never reported for a copy that
    // could not be opened.
    if (!copy.opens) return {when + " · 내용을 볼 수 없음", when + " · cannot be looked into"};
    const auto& levels = copy.summary.levels;
    if (levels.empty()) return {when + " · 캐릭터 없음", when + " · no character"};
    std::string list;
    // The separator goes before every entry but the first: levels 12 and 30 give "Lv 12, Lv 30".
    for (std::size_t i = 0; i < levels.size(); ++i) list += (i ? ", Lv " : "Lv ") + std::to_string(levels[i]);
    const std::string count = std::to_string(levels.size());
    // English needs a singular for exactly one character, while the Korean counter stays the same
    // for any number. Two characters at levels 12 and 30 end in "2 characters (Lv 12, Lv 30)".
    return {when + " · 캐릭터 " + count + "명 (" + list + ")",
            when + " · " + count + (levels.size() == 1 ? " character (" : " characters (") + list + ")"};
}

core::LocalText SaveTexts::RestoreBackupLabel() { return {"백업으로 되돌리기", "Restore backup"}; }
core::LocalText SaveTexts::RestoreKeyLabel() { return {"키 되살리기", "Restore the key"}; }
core::LocalText SaveTexts::StartNewLabel() { return {"새로 시작", "Start a new save"}; }
core::LocalText SaveTexts::QuitLabel() { return {"게임 종료", "Quit"}; }

// Builds three sentences: the cause, the remedy and the promise to retry. For DiskFull the English
// reads "Progress is not being saved: the disk is full. Free some space on the disk. The game
// keeps trying."
core::LocalText SaveTexts::Warning(StoreFault fault) {
    const core::LocalText reason = Reason(fault);
    return Join(
        {"진행 상황이 저장되지 않고 있습니다: " + reason.ko + ".", "Progress is not being saved: " + reason.en + "."},
        Join(RunningRemedy(fault), {"게임은 계속 다시 시도합니다.", "The game keeps trying."}));
}

core::LocalText SaveTexts::QuitWarning(StoreFault fault) {
    const core::LocalText reason = Reason(fault);
    return {"저장되지 않은 진행 상황이 있습니다(" + reason.ko + "). 지금 종료하면 잃게 됩니다.",
            "Unsaved progress (" + reason.en + "): quitting now loses it."};
}

// Only the hour and minute of `since` are shown, so a failure that began at 14:03 local time gives
// "Progress since 14:03 could not be saved", followed by the cause.
core::LocalText SaveTexts::LostAtExit(StoreFault fault, std::chrono::system_clock::time_point since) {
    const core::LocalText reason = Reason(fault);
    const std::string at = ClockText(since);
    return {
        at + " 이후의 진행 상황을 저장하지 못했습니다: " + reason.ko + ". 게임이 끝나면서 그 진행 상황은 사라졌습니다.",
        "Progress since " + at + " could not be saved: " + reason.en + ". It was lost when the game ended."};
}

}  // namespace ui
