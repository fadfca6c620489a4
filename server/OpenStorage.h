#pragma once
// Opens the storage a `--db` text names: "sqlite:PATH" (a file, created when absent) or a
// PostgreSQL URI "postgresql://…" / "postgres://…" as libpq reads it. The text may hold a
// database password, so it is never written to a log: DescribeStorage gives a safe form.
#include <memory>
#include <string>
#include <string_view>

#include "server/Storage.h"

namespace server {

struct OpenedStorage {
    std::unique_ptr<Storage> storage;  ///< set on success
    std::string error;
};

/// Opens the storage named by `spec` with a pool of `connections`.
OpenedStorage OpenStorage(std::string_view spec, int connections);

/// `spec` fit for a log line: the SQLite path, or the PostgreSQL URI without its password.
std::string DescribeStorage(std::string_view spec);

}  // namespace server
