/*
 * Adds the backdrop first, then the close button and the title, so a screen should call it before
 * adding its own elements, or the opaque backdrop would cover them.
 */
#include "app/scene/ExamBar.h"

namespace sceneParts {

void addExamBar(Object& screen, const std::string& title, float titleWidth,
                std::function<void()> onClose) {
    addImage(screen, "backdrop", UiRect().stretch(), theme::background, 0);
    addButton(screen, "closeButton",
              Place{barLeft({110, theme::controlHeight}, theme::margin),
                    tallBarLeft({110, theme::controlHeight}, theme::tallMargin)},
              "✕", secondaryButton(), std::move(onClose));
    // Starts at 180, or 160 when tall, to clear the close button.
    addLabel(screen, "title",
             Place{barLeft({titleWidth, theme::controlHeight}, 180),
                   tallBarLeft({titleWidth, theme::controlHeight}, 160)},
             title, {FontFace::SansBold, 52, theme::text, HAlign::Left});
}

}  // namespace sceneParts
