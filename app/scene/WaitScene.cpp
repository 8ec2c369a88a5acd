// The wait screen between the main menu and a category's levels: the category's
// picture over an opaque backdrop, and a caption.

#include "app/scene/CategoryPictures.h"
#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "screens/WaitMenu.h"

namespace sceneParts {

void buildWaitMenu(engine::Object& top) {
    auto& menu = addScreen<WaitMenu>(top, "WaitMenu");
    Object& screen = menu.object();
    menu.spriteArray = categoryPictures();
    menu.spriteArrayQ = categoryPictures('Q');

    addImage(screen, "backdrop", engine::UiRect().stretch(), theme::background, 0);
    auto& picture = addImage(screen, "image", centred({1000, 440}, {0, 70}), {1, 1, 1, 1}, 0);
    picture.picture = menu.spriteArray.front();
    picture.raycastTarget = false;
    menu.image = &picture;
    addLabel(screen, "caption", centred({1000, 70}, {0, -230}), "Hazırlanıyor…",
             {engine::FontFace::Sans, 44, theme::textMuted});
}

}  // namespace sceneParts
