// The notice toast: the latest notice for the user, along the bottom edge over every
// screen.

#include "app/NoticeToast.h"
#include "app/scene/Elements.h"
#include "app/scene/Screens.h"

namespace sceneParts {

void buildNoticeToast(engine::Object& top, NoticeToast& notices) {
    engine::Object& toast = addBox(top, "noticeToast",
                                   Place{engine::UiRect().at({0.5f, 0}, {1300, 96}, {0, 40}),
                                         engine::UiRect().at({0.5f, 0}, {1000, 150}, {0, 40})});
    toast.setActive(false);
    auto& image = paintCard(
        toast, {.fill = theme::cardRaised, .radius = theme::controlRadius, .edge = theme::accent});
    // It never takes a pointer from the keys beneath it.
    image.raycastTarget = false;
    notices.toast = &toast;
    notices.noticeText = &addLabel(toast, "noticeText", engine::UiRect().stretch(28, 8, 28, 8), "",
                                   {engine::FontFace::Sans, 32, theme::text, engine::HAlign::Center,
                                    engine::VAlign::Middle, true});
}

}  // namespace sceneParts
