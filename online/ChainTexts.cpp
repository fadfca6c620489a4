/*
 * Supplies the start chain's status lines and turns failed requests into sentences, in Korean or
 * English by the player's language. SignInTrouble handles the errors peculiar to signing in and
 * passes the rest to Trouble, which sorts them by status and error name. The order of the tests
 * matters, since the first one that matches decides the text.
 */
#include "online/ChainTexts.h"

#include "core/PlayerLanguage.h"

namespace online {
namespace {
// Both texts are already built when this is called; only the choice between them happens here.
std::string InLanguage(const std::string& ko, const std::string& en) {
    return core::PlayerLanguage::IsKorean() ? ko : en;
}
}  // namespace

const char* ChainTexts::CheckingService() {
    return core::PlayerLanguage::Pick("서비스확인중...", "Checking service...");
}
const char* ChainTexts::Connecting() { return core::PlayerLanguage::Pick("접속중...", "Connecting..."); }
const char* ChainTexts::CheckingVersion() { return core::PlayerLanguage::Pick("버전확인중...", "Checking version..."); }
const char* ChainTexts::SearchingData() { return core::PlayerLanguage::Pick("데이터 조회중", "Searching data"); }
const char* ChainTexts::TouchToStart() { return core::PlayerLanguage::Pick("화면을 터치해 주세요", "TOUCH TO START"); }

std::string ChainTexts::Trouble(int status, const std::string& error, const std::string& message, bool embedded) {
    // This test has to come before the general one for status 0, which would otherwise catch the
    // case. It depends on the words "cannot start" in the message: if that wording changes, the
    // player is told instead that the server does not answer.
    if (status == 0 && embedded && !message.empty() && message.find("cannot start") != std::string::npos)
        return InLanguage("이 컴퓨터의 게임 서버를 시작하지 못했습니다.\n(" + message + ")",
                          "The game's own server on this computer could not start.\n(" + message + ")");
    // The error name "unreachable" is enough by itself, whatever the status.
    if (status == 0 || error == "unreachable")
        return InLanguage("게임 서버가 응답하지 않습니다. 연결을 확인한 뒤 다시 시도해 주세요.",
                          "The game's server does not answer. Check the connection and try again.");
    if (status >= 500)
        return InLanguage(
            "게임 서버에 문제가 생겼습니다 (오류 " + std::to_string(status) + "). 잠시 뒤 다시 시도해 주세요.",
            "The game's server ran into a problem (error " + std::to_string(status) + "). Please try again in a moment.");
    if (status == 401)
        return InLanguage("로그인이 끝났습니다. 다시 시도하면 새로 로그인합니다.",
                          "The sign-in has ended. Try again to sign in anew.");
    // What is left, such as a status 404, is reported with the error name and not the number.
    return InLanguage("게임 서버가 요청을 받지 않았습니다 (" + error + ").",
                      "The game's server refused the request (" + error + ").");
}

std::string ChainTexts::SignInTrouble(int status, const std::string& error, int retryAfterSeconds) {
    // The error name alone decides in these tests; the status counts only once the call falls
    // through to Trouble.
    if (error == "wrong_credentials")
        return InLanguage("이름 또는 비밀번호가 맞지 않습니다.", "The name or the password is wrong.");
    if (error == "too_many_attempts") {
        // Seconds are rounded up to whole minutes, so the player is not told to come back too
        // early: 60 gives 119 / 60 = 1, and 61 gives 120 / 60 = 2.
        const int minutes = (retryAfterSeconds + 59) / 60;
        return InLanguage("시도가 너무 많습니다. " + std::to_string(minutes) + "분 뒤에 다시 해 주세요.",
                          "Too many attempts. Please try again in " + std::to_string(minutes) +
                              (minutes == 1 ? " minute." : " minutes."));
    }
    if (error == "name_taken")
        return InLanguage("이미 쓰이는 이름입니다. 다른 이름을 골라 주세요.",
                          "That name is taken. Please choose another one.");
    if (error == "bad_request")
        return InLanguage("이름 또는 비밀번호가 규칙에 맞지 않습니다.",
                          "The name or the password does not meet the rules.");
    // The empty message and the false flag keep the text about the game's own server from being
    // chosen here.
    return Trouble(status, error, {}, false);
}

std::string ChainTexts::VersionLine(const std::string& version) {
    return InLanguage("설치된 버전 " + version + "으로는 더 이상 접속할 수 없습니다.",
                      "The installed version " + version + " can no longer connect.");
}

}  // namespace online
