// The page's HTTP client: the browser's fetch, whose answer comes back through the
// exported fqtypeFetchDone.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpLink.h"

namespace {

// The answers that have come, by request number, until poll() hands them over.
std::vector<std::pair<int, classroom::Reply>>& arrived() {
    static std::vector<std::pair<int, classroom::Reply>> answers;
    return answers;
}

}  // namespace

// The text is copied into the reply, because the script frees its buffer as soon as this returns.
// Status 0 means the fetch itself failed.
extern "C" EMSCRIPTEN_KEEPALIVE void fqtypeFetchDone(int id, int status, const char* body) {
    arrived().push_back({id, {status, body != nullptr ? body : ""}});
}

// clang-format off
EM_JS(void, fqtypeFetchPost, (int id, const char* url, const char* token, const char* body), {
    const headers = {"Content-Type": "application/json"};
    const bearer = UTF8ToString(token);
    if (bearer) headers["Authorization"] = "Bearer " + bearer;
    const done = (status, text) => {
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        _fqtypeFetchDone(id, status, copy);
        _free(copy);
    };
    fetch(UTF8ToString(url), {method: "POST", headers, body: UTF8ToString(body)})
        .then((response) => response.text().then((text) => done(response.status, text)))
        .catch(() => done(0, ""));
});
// clang-format on

namespace net {
namespace {

// post() files the callback under a number and starts the fetch; the answer is queued with that
// number, and poll() matches the two, so callbacks run only inside poll().
class FetchLink final : public classroom::ClassLink {
  public:
    void post(const classroom::Request& request,
              std::function<void(const classroom::Reply&)> done) override {
        const int id = nextId_++;
        pending_[id] = std::move(done);
        // The script turns these pointers into its own strings before the call returns, so the
        // request need not outlive it.
        fqtypeFetchPost(id, request.url.c_str(), request.token.c_str(), request.body.c_str());
    }

    void poll() override {
        // The queue is emptied before any callback runs, and the clear makes sure that the
        // moved-from vector is empty.
        std::vector<std::pair<int, classroom::Reply>> answers = std::move(arrived());
        arrived().clear();
        for (auto& [id, reply] : answers) {
            auto it = pending_.find(id);
            if (it == pending_.end()) continue;
            // The entry goes before the call, since the callback may post again and change the
            // map; waiting() then no longer counts this request.
            auto done = std::move(it->second);
            pending_.erase(it);
            done(reply);
        }
    }

    // Stays true for an answer that has arrived until poll() takes it.
    bool waiting() const override { return !pending_.empty(); }

  private:
    std::map<int, std::function<void(const classroom::Reply&)>> pending_;
    int nextId_ = 1;
};

}  // namespace

// The library name is ignored, as the browser brings its own client.
std::unique_ptr<classroom::ClassLink> makeHttpLink(const std::string&) {
    return std::make_unique<FetchLink>();
}

}  // namespace net

#endif
