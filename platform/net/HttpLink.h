#pragma once

// The class server's HTTP client behind classroom::ClassLink: on the desktop libcurl, each
// request on a thread of its own so that no frame waits for the network; in a page the
// browser's fetch. Answers are handed over on the main thread, from poll().

#include <memory>

#include "classroom/ClassLink.h"

namespace net {

std::unique_ptr<classroom::ClassLink> makeHttpLink();

}  // namespace net
