#include "server/OpenStorage.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace server {
namespace {

constexpr std::string_view kSqlite = "sqlite:";

bool IsPostgres(std::string_view spec) { return spec.starts_with("postgresql://") || spec.starts_with("postgres://"); }

}  // namespace

OpenedStorage OpenStorage(std::string_view spec, int connections) {
    OpenedStorage result;
    if (spec.starts_with(kSqlite) && spec.size() > kSqlite.size()) {
        auto opened = SqliteStorage::Open(std::string(spec.substr(kSqlite.size())), connections);
        result.storage = std::move(opened.storage);
        result.error = std::move(opened.error);
    } else if (IsPostgres(spec)) {
        auto opened = PostgresStorage::Open(std::string(spec), connections);
        result.storage = std::move(opened.storage);
        result.error = std::move(opened.error);
    } else {
        result.error = "--db must be sqlite:PATH or postgresql://...";
    }
    return result;
}

std::string DescribeStorage(std::string_view spec) {
    if (!IsPostgres(spec)) return std::string(spec);
    // postgresql://user:secret@host/db -> postgresql://user:***@host/db
    const std::size_t scheme = spec.find("://") + 3;
    const std::size_t at = spec.find('@', scheme);
    const std::size_t colon = spec.find(':', scheme);
    std::string safe(spec);
    if (at != std::string_view::npos && colon != std::string_view::npos && colon < at) {
        safe = std::string(spec.substr(0, colon + 1)) + "***" + std::string(spec.substr(at));
    }
    // A password given as a parameter goes too.
    const std::size_t password = safe.find("password=");
    if (password != std::string::npos) {
        const std::size_t end = safe.find('&', password);
        safe.replace(password + 9, end == std::string::npos ? std::string::npos : end - password - 9, "***");
    }
    return safe;
}

}  // namespace server
