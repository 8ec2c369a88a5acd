#pragma once

// The HTTP service: the JSON API under /api and the dashboard's files at /. It keeps
// nothing between requests but the database's connections (sessions and rate limits are
// rows), so several processes can serve the same database.

#include <memory>

#include "server/Options.h"

namespace httplib {
class Server;
}

namespace server {

class Pool;

class Service {
  public:
    Service(const Options& options, Pool& pool);
    ~Service();
    // Binds the address (port 0: any free port); answers the port, or -1.
    int bind();
    // Serves until stop(); answers false when the socket failed.
    bool serve();
    void stop();

  private:
    void route();

    const Options& options_;
    Pool& pool_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace server
