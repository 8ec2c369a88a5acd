// fqtype-server: the class service. Run it as
//   fqtype-server [OPTIONS]                  serve the API and the dashboard
//   fqtype-server add-teacher EMAIL [OPTIONS] add a teacher (or set a new password), the
//                                            password read from standard input
// OPTIONS are listed in README.md ("The class service").

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "server/Database.h"
#include "server/Migrations.h"
#include "server/Secrets.h"
#include "server/Service.h"

#ifndef FQ_SERVER_SHARE
#define FQ_SERVER_SHARE "."
#endif

namespace {

int addTeacher(server::Connection& db, std::string email) {
    for (auto& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (email.find('@') == std::string::npos || email.size() > 254) {
        std::fprintf(stderr, "fqtype-server: not an e-mail address\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.size() < 8 || password.size() > 1024) {
        std::fprintf(stderr, "fqtype-server: the password must have 8 to 1024 bytes\n");
        return 2;
    }
    db.exec(
        "INSERT INTO teachers (email, password_hash) VALUES ($1, $2) ON CONFLICT (email) DO "
        "UPDATE SET password_hash = excluded.password_hash",
        {email, server::secrets::passwordHash(password)});
    std::printf("fqtype-server: teacher %s can sign in\n", email.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool adding = argc >= 3 && std::string(argv[1]) == "add-teacher";
    server::Options options;
    try {
        options = server::parsedOptions(argc, argv, adding ? 3 : 1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fqtype-server: %s\n", error.what());
        return 2;
    }
    if (options.migrations.empty()) options.migrations = FQ_SERVER_SHARE "/migrations";
    if (options.dashboard.empty()) options.dashboard = FQ_SERVER_SHARE "/dashboard";
    if (!server::secrets::start()) {
        std::fprintf(stderr, "fqtype-server: libsodium cannot start\n");
        return 1;
    }
    try {
        server::Connection db(options.database);
        const int applied = server::migrate(db, options.migrations);
        if (applied > 0) std::fprintf(stderr, "fqtype-server: applied %d migrations\n", applied);
        if (adding) return addTeacher(db, argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fqtype-server: %s\n", error.what());
        return 1;
    }
    server::Pool pool(options.database, static_cast<size_t>(options.threads));
    server::Service service(options, pool);
    const int port = service.bind();
    if (port < 0) {
        std::fprintf(stderr, "fqtype-server: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    // SIGINT and SIGTERM are taken by one thread, which stops the service; a signal that
    // comes before the service is serving stops it as soon as it is.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::atomic<bool> served = false;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        while (!served) {
            service.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    stopper.detach();
    std::printf("fqtype-server: the dashboard is at %s://%s:%d/\n",
                options.certificate.empty() ? "http" : "https", options.host.c_str(), port);
    std::fflush(stdout);
    const bool ok = service.serve();
    served = true;
    return ok ? 0 : 1;
}
