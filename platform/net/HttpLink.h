#pragma once

// The class server's HTTP client behind classroom::ClassLink: on the desktop libcurl, each
// request on a thread of its own so that no frame waits for the network; in a page the
// browser's fetch. Answers are handed over on the main thread, from poll().

#include <memory>
#include <string>

#include "classroom/ClassLink.h"

namespace net {

// library: the desktop client's library, by soname, when not the installed libcurl. When
// it cannot be loaded, the error is logged and every request is answered as unreachable.
std::unique_ptr<classroom::ClassLink> makeHttpLink(const std::string& library = {});

}  // namespace net
