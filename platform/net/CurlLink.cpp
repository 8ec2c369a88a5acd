// The desktop's HTTP client: libcurl's easy interface, one blocking request per thread.
// libcurl (and the dozens of libraries it pulls in) is loaded at the first request, so
// that a start that never joins a class never maps it.

#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SharedLibrary.h"
#include "platform/net/HttpLink.h"

namespace net {
namespace {

// An answer is read up to this size; the server's answers are a few kilobytes.
constexpr size_t longestAnswer = 1 << 20;

size_t keepAnswer(char* data, size_t size, size_t count, void* answer) {
    auto& text = *static_cast<std::string*>(answer);
    const size_t bytes = size * count;
    if (text.size() + bytes > longestAnswer) return 0;
    text.append(data, bytes);
    return bytes;
}

// The functions of libcurl that a request uses, looked up once.
#define FQ_CURL_FUNCTIONS(X)          \
    X(globalInit, curl_global_init)   \
    X(easyInit, curl_easy_init)       \
    X(easyCleanup, curl_easy_cleanup) \
    X(setOption, curl_easy_setopt)    \
    X(easyPerform, curl_easy_perform) \
    X(getInfo, curl_easy_getinfo)     \
    X(listAppend, curl_slist_append)  \
    X(listFree, curl_slist_free_all)

struct Curl {
    engine::SharedLibrary library;
    FQ_CURL_FUNCTIONS(FQ_LIBRARY_MEMBER)

    explicit Curl(const std::string& soname) : library(soname) {
        FQ_CURL_FUNCTIONS(FQ_LIBRARY_FIND)
        // Once, under the link's call_once, as the easy interface's documentation asks.
        if (library.available()) globalInit(CURL_GLOBAL_DEFAULT);
    }
};

classroom::Reply perform(const Curl& lib, const classroom::Request& request) {
    classroom::Reply reply;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easyInit(), lib.easyCleanup);
    if (!curl) return reply;
    curl_slist* headers = lib.listAppend(nullptr, "Content-Type: application/json");
    if (!request.token.empty())
        headers = lib.listAppend(headers, ("Authorization: Bearer " + request.token).c_str());
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, lib.listFree);
    std::string answer;
    lib.setOption(curl.get(), CURLOPT_URL, request.url.c_str());
    lib.setOption(curl.get(), CURLOPT_HTTPHEADER, headers);
    lib.setOption(curl.get(), CURLOPT_POSTFIELDS, request.body.c_str());
    lib.setOption(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                  static_cast<curl_off_t>(request.body.size()));
    lib.setOption(curl.get(), CURLOPT_WRITEFUNCTION, &keepAnswer);
    lib.setOption(curl.get(), CURLOPT_WRITEDATA, &answer);
    lib.setOption(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    lib.setOption(curl.get(), CURLOPT_NOSIGNAL, 1L);
    lib.setOption(curl.get(), CURLOPT_CONNECTTIMEOUT, 5L);
    lib.setOption(curl.get(), CURLOPT_TIMEOUT, 20L);
    if (lib.easyPerform(curl.get()) != CURLE_OK) return reply;
    long status = 0;
    lib.getInfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    reply.body = std::move(answer);
    return reply;
}

class CurlLink final : public classroom::ClassLink {
  public:
    explicit CurlLink(std::string soname) : soname_(std::move(soname)) {}

    void post(const classroom::Request& request,
              std::function<void(const classroom::Reply&)> done) override {
        pending_.push_back(
            {std::async(std::launch::async, &CurlLink::send, this, request), std::move(done)});
    }

    void poll() override {
        // An answer's callback may post again, so the finished ones are taken out first.
        std::vector<Pending> finished;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                finished.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& done : finished) {
            const classroom::Reply reply = done.reply.get();
            // The first request's thread loaded the library; a missing one is told once.
            if (!missingTold_ && !curl_->library.available()) {
                missingTold_ = true;
                engine::runtime().logError(curl_->library.error() +
                                           ": the class service cannot be reached");
            }
            done.done(reply);
        }
    }

    bool waiting() const override { return !pending_.empty(); }

  private:
    // On a request's thread: the first one loads the library (its many libraries take a
    // while to map), and without it every request is answered as an unreachable server.
    classroom::Reply send(const classroom::Request& request) {
        std::call_once(loading_, [this] { curl_ = std::make_unique<Curl>(soname_); });
        if (!curl_->library.available()) return {};
        return perform(*curl_, request);
    }

    struct Pending {
        std::future<classroom::Reply> reply;
        std::function<void(const classroom::Reply&)> done;
    };
    std::string soname_;
    // Before the requests, which use it until they are taken down.
    std::once_flag loading_;
    std::unique_ptr<const Curl> curl_;
    bool missingTold_ = false;
    std::vector<Pending> pending_;
};

}  // namespace

std::unique_ptr<classroom::ClassLink> makeHttpLink(const std::string& library) {
    return std::make_unique<CurlLink>(library.empty() ? "libcurl.so.4" : library);
}

}  // namespace net

#endif
