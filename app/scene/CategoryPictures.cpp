// The wait screen's pictures, drawn from rounded rectangles: a small keyboard in the
// chosen layout with the keys of the chosen drill lit. The keys sit where they sit on
// the F layout; with Q each says what the Q layout has there.

#include <array>
#include <functional>
#include <string>

#include "app/scene/CategoryPictures.h"
#include "engine/Utf8.h"
#include "progress/PhysicalKeys.h"
#include "screens/Theme.h"

namespace sceneParts {
namespace {

using engine::Color;
using engine::Picture;
using engine::PictureShape;
using engine::Rect;

// One key of the small keyboard: where it sits in key units and what it says.
struct SmallKey {
    // The key's own character on the F layout, or "back", "shift" or " " for the wide keys. The
    // code below compares against these exact strings to choose lit keys and captions, whichever
    // layout is shown.
    std::string entry;
    float x = 0;
    int row = 0;
    float width = 1;
};

// Lists the keys row by row, with x counted in key widths from the left edge. Rows 0, 2 and 3 end
// at 12.75 (the digits at 10 plus a backspace of 2.75, for instance), and keyboardPicture divides
// by that width. A wider row would run out of the tray.
std::vector<SmallKey> smallKeyboard() {
    std::vector<SmallKey> keys;
    const std::array<const char*, 10> digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (size_t i = 0; i < digits.size(); ++i)
        keys.push_back({digits[i], static_cast<float>(i), 0});
    keys.push_back({"back", 10, 0, 2.75f});
    const std::array<const char*, 12> top = {"F", "G", "Ğ", "I", "O", "D",
                                             "R", "N", "H", "P", "Q", "W"};
    for (size_t i = 0; i < top.size(); ++i)
        keys.push_back({top[i], 0.5f + static_cast<float>(i), 1});
    const std::array<const char*, 12> home = {"U", "İ", "E", "A", "Ü", "T",
                                              "K", "M", "L", "Y", "Ş", "X"};
    for (size_t i = 0; i < home.size(); ++i)
        keys.push_back({home[i], 0.75f + static_cast<float>(i), 2});
    keys.push_back({"shift", 0, 3, 1.25f});
    const std::array<const char*, 10> bottom = {"J", "Ö", "V", "C", "Ç", "Z", "S", "B", ".", ","};
    for (size_t i = 0; i < bottom.size(); ++i)
        keys.push_back({bottom[i], 1.25f + static_cast<float>(i), 3});
    // Starts where the ten letters end, 1.25 + 10 = 11.25, and its width of 1.5 brings the row to
    // 12.75.
    keys.push_back({"shift", 11.25f, 3, 1.5f});
    keys.push_back({" ", 3.25f, 4, 6.25f});
    return keys;
}

// What a lit key shows; an empty caption leaves the key blank.
struct Lighting {
    // Judged on the F entry, so the same physical key is lit in both layouts.
    std::function<bool(const SmallKey&)> lit;
    // Asked only for lit keys; the others get plainCaption. It answers in F characters, which
    // onLayout then translates.
    std::function<std::string(const SmallKey&)> caption;
};

// Turns the names of the wide keys into symbols, and leaves the space bar blank.
std::string plainCaption(const SmallKey& key) {
    if (key.entry == "back") return "⌫";
    if (key.entry == "shift") return "⇧";
    if (key.entry == " ") return {};
    return key.entry;
}

// A caption in the layout's characters, each character for the same physical key.
std::string onLayout(const std::string& caption, char layout) {
    // Entries are already F characters, so only Q needs translating.
    if (layout != 'Q') return caption;
    std::string shown;
    // Goes character by character, so that a pair such as "Aa" has each of its letters replaced
    // and a letter of several bytes stays whole.
    for (const std::string& unit : engine::utf8::units(caption)) {
        shown += progress::entryOn(unit, layout);
    }
    return shown;
}

// Places everything in fractions of the picture, from 0 to 1, so that it scales with the size it
// is drawn at. The tray goes in before the keys so that they lie on top of it.
Picture keyboardPicture(const std::string& name, char layout, const Lighting& lighting) {
    Picture picture;
    picture.name = name;
    // The tray, with a soft rim.
    picture.shapes.push_back({{0.0f, 0.0f, 1.0f, 1.0f}, theme::cardEdge, 0.06f, {}, {}});
    picture.shapes.push_back(
        {{0.006f, 0.013f, 0.988f, 0.974f}, theme::keyboardTray, 0.055f, {}, {}});

    const float padX = 0.02f;
    const float padY = 0.045f;
    // One key width: 0.96 / 12.75, about 0.075 of the picture. The five rows share the height in
    // the same way, 0.91 / 5 = 0.182 each.
    const float unit = (1 - 2 * padX) / 12.75f;
    const float pitch = (1 - 2 * padY) / 5;
    const float gapX = 0.006f;
    const float gapY = 0.024f;
    for (const SmallKey& key : smallKeyboard()) {
        // Half of each gap is taken from either side of a key, so neighbours stand a full gap
        // apart. The key "1" at x 0, row 0 starts at 0.023 across and 0.057 down, about 0.069 wide
        // and 0.158 high.
        const Rect box{padX + key.x * unit + gapX / 2,
                       padY + static_cast<float>(key.row) * pitch + gapY / 2,
                       key.width * unit - gapX, pitch - gapY};
        const bool lit = lighting.lit(key);
        PictureShape shape;
        shape.box = box;
        shape.radius = 0.025f;
        shape.color = lit ? theme::accent : theme::keyCapWide;
        if (lit) {
            shape.caption = onLayout(lighting.caption(key), layout);
            shape.captionColor = theme::onAccent;
        } else {
            shape.caption = onLayout(plainCaption(key), layout);
            shape.captionColor = theme::textFaint;
        }
        picture.shapes.push_back(shape);
    }
    return picture;
}

// Leaves out the wide keys that share a row with characters, such as backspace beside the digits.
// The full stop and the comma still count in row 3.
bool inRow(const SmallKey& key, int row) {
    return key.row == row && key.entry != "shift" && key.entry != "back" && key.entry != " ";
}

// The order here is the index by which callers pick a picture, so a new one must not be put
// between these.
std::array<Picture, 5> picturesOn(char layout) {
    return {
        keyboardPicture("homeRow", layout,
                        {[](const SmallKey& k) { return inRow(k, 2); }, plainCaption}),
        keyboardPicture("topRow", layout,
                        {[](const SmallKey& k) { return inRow(k, 1); }, plainCaption}),
        keyboardPicture("bottomRow", layout,
                        {[](const SmallKey& k) { return inRow(k, 3); }, plainCaption}),
        keyboardPicture("upperAndLower", layout,
                        {[](const SmallKey& k) {
                             // The caption function below must know each key named here: one it
                             // does not name would be captioned "Şş" by its last return.
                             return k.entry == "shift" || k.entry == "A" || k.entry == "K" ||
                                    k.entry == "E" || k.entry == "G" || k.entry == "Ş";
                         },
                         [](const SmallKey& k) -> std::string {
                             if (k.entry == "shift") return "⇧";
                             if (k.entry == "A") return "Aa";
                             if (k.entry == "K") return "Kk";
                             if (k.entry == "E") return "Ee";
                             if (k.entry == "G") return "Gg";
                             return "Şş";
                         }}),
        keyboardPicture("digits", layout,
                        {[](const SmallKey& k) { return inRow(k, 0); }, plainCaption}),
    };
}

}  // namespace

// Builds the pictures of both layouts on the first call and hands out the same lists afterwards. A
// layout other than 'Q' gets the F pictures.
const std::vector<const Picture*>& categoryPictures(char layout) {
    static const std::array<Picture, 5> onF = picturesOn('F');
    static const std::array<Picture, 5> onQ = picturesOn('Q');
    // These pointers lead into the static arrays above, which must therefore be declared first and
    // not be copied or rebuilt.
    static const std::vector<const Picture*> listF = {&onF[0], &onF[1], &onF[2], &onF[3], &onF[4]};
    static const std::vector<const Picture*> listQ = {&onQ[0], &onQ[1], &onQ[2], &onQ[3], &onQ[4]};
    return layout == 'Q' ? listQ : listF;
}

}  // namespace sceneParts
