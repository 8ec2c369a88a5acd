#pragma once

// The service's settings, from its command line.

#include <optional>
#include <string>

namespace server {

struct Options {
    std::string database = "postgresql:///fqtype";
    std::string host = "127.0.0.1";
    int port = 8780;
    std::string dashboard;                     // folder served at /
    std::string migrations;                    // folder of NNN_name.sql
    std::string origin;                        // the app's own page, the only origin CORS lets in
    std::string certificate, key;              // HTTPS when both are given
    bool trustProxy = false;                   // take the client's address from X-Forwarded-For
    std::string timeZone = "Europe/Istanbul";  // where a student's days begin
    // Attempts a minute per address and per account (a teacher's e-mail, a class's code).
    int signInsPerAddress = 20, signInsPerAccount = 10;
    int joinsPerAddress = 60, joinsPerClass = 60;
    int sessionHours = 12;
    int threads = 16;
};

// Reads "--name value" options from argv[first...]; throws std::invalid_argument.
Options parsedOptions(int argc, char** argv, int first);

}  // namespace server
