// The level text of an upright phone or tablet: large, in lines that break at spaces,
// with every highlight box under its own character on its own line.

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "tests/support/AppFixture.h"

namespace {

using UprightLevelText = AppFixture;

// Broke: upright, the text stood on one line at about 14 pixels, and a box could only be
// placed along the bottom line.
TEST_F(UprightLevelText, WrapsAtSpacesLargeWithEachBoxUnderItsOwnLetter) {
    for (const engine::Vec2 window : {engine::Vec2{412, 915}, engine::Vec2{820, 1180}}) {
        SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
        start();
        engine::Scene& scene = app->scene();
        scene.setWindowSize(window);
        play("orta", 0);
        const std::string text = shownText();
        const std::u32string letters = engine::utf8::codePoints(text);
        judge(text.substr(0, text.size() - 1));  // every box but the last one's neighbour
        app->frame();
        scene.arrange();

        const engine::TextLayout layout = game().mainText->layout();
        EXPECT_GE(layout.lineCount, 2);
        EXPECT_GE(layout.size * scene.scale(), 20);
        ASSERT_EQ(layout.glyphs.size(), letters.size());
        // Each line but the last ends with a space: no word is cut in two.
        for (size_t i = 0; i + 1 < layout.glyphs.size(); ++i) {
            if (layout.glyphs[i + 1].baseline != layout.glyphs[i].baseline) {
                EXPECT_EQ(letters[i], U' ') << "line break after unit " << i;
            }
        }
        // Every box covers its character's quad, on that character's line.
        const std::vector<engine::Image*>& boxes = loop().boxes();
        ASSERT_EQ(boxes.size(), letters.size());
        const engine::Object& label = game().mainText->object();
        const engine::Rect own = label.canvasRect();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const engine::Vec3* quad = &layout.vertices[4 * i];
            const float left = own.x + own.w * label.rect.pivot.x + quad[0].x;
            const float right = own.x + own.w * label.rect.pivot.x + quad[1].x;
            const float bottom = own.y + own.h * label.rect.pivot.y + quad[3].y;
            const float top = own.y + own.h * label.rect.pivot.y + quad[0].y;
            const engine::Rect box = boxes[i]->object().canvasRect();
            EXPECT_NEAR(box.x + box.w / 2, (left + right) / 2, 0.5f) << i;
            EXPECT_NEAR(box.w, right - left, 0.5f) << i;
            const float middle = box.y + box.h / 2;
            EXPECT_TRUE(middle > bottom && middle < top) << i << ": box at " << box.y;
        }
    }
}

}  // namespace
