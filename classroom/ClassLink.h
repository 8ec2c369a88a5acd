#pragma once

// The seam between the app and the class's server: a POST of a JSON body and, later, its
// answer. The desktop puts an HTTP client on a thread beside the main one behind it, a page
// the browser's fetch, the tests a stand-in. Every operation is called on the main thread,
// and every answer is handed over on it, from poll().

#include <functional>
#include <string>

namespace classroom {

struct Request {
    std::string url;    // the whole address, "http://host:port/api/results"
    std::string token;  // sent as "Authorization: Bearer TOKEN" when not empty
    std::string body;   // JSON
};

struct Reply {
    int status = 0;  // the HTTP status, 0 when the server could not be reached
    std::string body;
};

class ClassLink {
  public:
    virtual ~ClassLink() = default;
    // Starts the request and returns at once; done runs from a later poll().
    virtual void post(const Request& request, std::function<void(const Reply&)> done) = 0;
    // Hands the answers that have come to their callbacks.
    virtual void poll() = 0;
    // Whether a request is still waiting for its answer.
    virtual bool waiting() const = 0;
};

}  // namespace classroom
