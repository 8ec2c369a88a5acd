#include "app/NoticeToast.h"

#include "engine/Runtime.h"

namespace {
constexpr const char* kHideTimer = "hideNotice";
}

void NoticeToast::onFrame() {
    engine::Runtime& rt = engine::runtime();
    if (!rt.hasNotices()) return;
    const std::vector<std::string> notices = rt.takeNotices();
    show(notices.back());
}

void NoticeToast::show(const std::string& message) {
    if (toast == nullptr || noticeText == nullptr) return;
    noticeText->setText(message);
    toast->setActive(true);
    // A timer rather than a check every frame, so that an idle app still wakes to hide it.
    engine::runtime().startTimer(this, kHideTimer, showSeconds, showSeconds, [this] { hide(); });
}

void NoticeToast::hide() {
    engine::runtime().cancelTimer(this, kHideTimer);
    if (toast != nullptr) toast->setActive(false);
}
