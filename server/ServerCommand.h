#pragma once
// The command line of quorvale-server: with no command it serves (the HTTP host, and the
// daytime service beside it when asked) until SIGINT or SIGTERM; the admin commands work on the same
// --db and exit.
//
//   quorvale-server [--db SPEC] [--listen HOST:PORT] [--threads N] [--pool N]
//                   [--session-cache SECONDS] [--tls-cert FILE --tls-key FILE] [--daytime PORT]
//   quorvale-server [--db SPEC] accounts
//   quorvale-server [--db SPEC] block UID [--reason TEXT]
//   quorvale-server [--db SPEC] unblock UID
//   quorvale-server [--db SPEC] set-min-version VERSION...
//   quorvale-server [--db SPEC] reset-password NAME [--generate]
namespace server {

/// Runs the command line; returns the process's exit code.
int RunServerCommand(int argc, char** argv);

}  // namespace server
