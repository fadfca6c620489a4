// quorvale-server: the online-services host for a deployment. So far it runs the daytime
// service: `quorvale-server --daytime PORT` answers the daytime protocol on TCP PORT of
// every interface until interrupted (Ctrl-C or SIGTERM).
#include <csignal>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "server/DaytimeListener.h"

int main(int argc, char** argv) {
    CLI::App cli{"Quorvale's online services host"};
    int daytimePort = -1;
    cli.add_option("--daytime", daytimePort,
                   "answer the daytime protocol on TCP port PORT (13 is its standard port; 0 picks a free one)")
        ->type_name("PORT")
        ->check(CLI::Range(0, 65535))
        ->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }

    // The signals are taken by sigwait below, on this thread; the service's threads, started
    // after this, inherit the blocked mask and never see them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    server::DaytimeListener::Options options;
    options.address = "0.0.0.0";
    options.port = static_cast<std::uint16_t>(daytimePort);
    std::string error;
    std::unique_ptr<server::DaytimeListener> daytime = server::DaytimeListener::Start(options, error);
    if (!daytime) {
        std::cerr << "quorvale-server: " << error << "\n";
        return 1;
    }
    std::cout << "quorvale-server: daytime on port " << daytime->port() << std::endl;

    int received = 0;
    sigwait(&ending, &received);
    daytime.reset();
    return 0;
}
