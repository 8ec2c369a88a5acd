// The profile list: the title, a scrolling grid of profile cells, the add and back
// buttons, the name entry with its letter board, and the question before a delete.

#include <string>

#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "profiles/ProfileName.h"
#include "screens/ProfileMenu.h"

namespace sceneParts {
namespace {

constexpr Vec2 kCellSize{480, 120};
// The letters of the board, the Turkish alphabet's in its order.
constexpr const char* kBoardLetters[] = {"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H",
                                         "I", "İ", "J", "K", "L", "M", "N", "O", "Ö", "P",
                                         "R", "S", "Ş", "T", "U", "Ü", "V", "Y", "Z"};

// The template hangs from the screen, not from the grid, so it takes up no cell of the list. Its
// empty click handlers only hold the place of those a copy is given.
void buildCellTemplate(Object& screen, ProfileMenu& menu) {
    Object& cell = addBox(screen, "profileCellTemplate", UiRect().at({0, 1}, kCellSize, {}));
    cell.setActive(false);
    paintCard(cell);
    // Each copy is wired to its own profile; the template itself is never shown.
    auto& button = cell.add<engine::Button>();
    button.preferredFocus = true;
    button.onClick = [] {};
    auto& mark =
        addImage(cell, "currentMark", UiRect().at({0, 0.5f}, {10, 84}, {14, 0}), theme::accent, 4);
    // A press on the mark has to reach the cell's button beneath it.
    mark.raycastTarget = false;
    // The right inset keeps a long name off the two buttons: delete covers 18 to 94 units from the
    // right edge and rename 104 to 180, so the name ends 20 short of them.
    addLabel(cell, "profileName", UiRect().stretch(40, 10, 200, 10), "",
             {FontFace::SansBold, 38, theme::text, HAlign::Left});
    addButton(cell, "renameButton", UiRect().at({1, 0.5f}, {76, 76}, {-104, 0}, {1, 0.5f}), "✎",
              quietButton(), [] {});
    addButton(cell, "deleteButton", UiRect().at({1, 0.5f}, {76, 76}, {-18, 0}, {1, 0.5f}), "✕",
              quietButton(), [] {});
    menu.cellTemplate = &cell;
}

void buildNamePanel(Object& screen, ProfileMenu& menu) {
    const DialogParts dialog =
        addDialog(screen, "profileNamePanel", Place{centred({1240, 760}), centred({1040, 900})},
                  {.radius = theme::panelRadius});
    menu.namePanel = dialog.panel;
    Object& card = *dialog.card;
    menu.nameTitle = &addLabel(card, "title", fromTop({1000, 70}, 36), "Yeni profil",
                               {FontFace::SansBold, 48, theme::text});

    Object& field = addBox(card, "profileNameInput", fromTop({900, theme::controlHeight}, 130));
    auto& fieldImage = field.add<engine::Image>();
    fieldImage.color = theme::textCard;
    fieldImage.radius = theme::controlRadius;
    auto& input = field.add<engine::InputField>();
    // The limit is the profile names' own constant, so the field follows when that changes.
    input.characterLimit = profiles::kLongestProfileName;
    menu.nameInput = &input;
    addLabel(field, "text", UiRect().stretch(28, 6, 28, 6), "",
             {FontFace::Sans, 40, theme::textOnCard, HAlign::Left});
    // The same insets and size as the text above, so that the hint stands where the typed name
    // will begin.
    addLabel(field, "placeholder", UiRect().stretch(28, 6, 28, 6), "Öğrencinin adı…",
             {FontFace::Sans, 40, theme::textFaint, HAlign::Left});
    // Empty until there is a problem to tell. It runs from 222 to 262 down the card, which leaves
    // 10 units before the board at 272.
    menu.nameProblem = &addLabel(card, "nameProblem", fromTop({900, 40}, 222), "",
                                 {FontFace::SansBold, 30, theme::danger});

    // The letter board, for a screen without a keyboard.
    Object& boardArea =
        addBox(card, "letterBoard", Place{fromTop({1100, 300}, 272), fromTop({980, 460}, 272)});
    // The grid spans its parent's width and grows down from its top.
    Object& board = addBox(boardArea, "letterKeys", UiRect().stretch());
    auto& grid = board.add<engine::GridLayout>();
    // The 29 letters, space and erase make 31 keys. At 90 wide and 10 apart, 11 fit across the
    // wide board's 1100 units, giving three rows, 272 high in its 300; 9 fit across the tall one's
    // 980, giving four rows, 366 high in its 460. More or larger keys must still fit both.
    grid.cellSize = {90, 84};
    grid.spacing = {10, 10};
    grid.padding = 0;
    // The handlers run long after this function returns, so they keep a copy of this pointer, and
    // the menu must live as long as its buttons.
    ProfileMenu* self = &menu;
    for (const char* letter : kBoardLetters) {
        const std::string capital = letter;
        addButton(board, "letterKey", UiRect(), capital, secondaryButton(),
                  [self, capital] { self->typeBoardLetter(capital); });
    }
    addButton(board, "spaceKey", UiRect(), "␣", secondaryButton(), [self] { self->typeName(" "); });
    // Erasing goes through typeName like the space, as a backspace character.
    addButton(board, "eraseKey", UiRect(), "⌫", secondaryButton(),
              [self] { self->typeName("\b"); });

    addAnswers(
        card,
        {"nameCancelButton", "Vazgeç", secondaryButton(), [self] { self->OnClickCancelName(); }},
        {"nameSaveButton", "Kaydet", primaryButton(), [self] { self->OnClickSaveName(); }});
}

// The question is built empty and its label handed to the menu, to be worded for the profile at
// hand. The note is the same for all profiles; it tells the user that the file is kept under a
// “deleted” name, so it must change along with what deleting does.
void buildDeletePanel(Object& screen, ProfileMenu& menu) {
    ProfileMenu* self = &menu;
    const QuestionParts question = addQuestion(
        screen, "profileDeletePanel", Place{centred({960, 400}), centred({1000, 440})}, "",
        "Kelimeleri, ayarları ve geçmişi listeden kalkar. Dosyası silinmez, yanında "
        "“deleted” adıyla saklanır.",
        {"deleteCancelButton", "Vazgeç", secondaryButton(),
         [self] { self->OnClickDeleteCancel(); }},
        {"deleteConfirmButton", "Evet, sil", dangerButton(),
         [self] { self->OnClickDeleteConfirm(); }});
    menu.deletePanel = question.dialog.panel;
    menu.deleteQuestion = question.question;
}

}  // namespace

// Call this after buildMainMenu on the same top: the end of the function looks up the MainMenu
// object there and uses it without a check.
void buildProfileMenu(Object& top) {
    auto& menu = addScreen<ProfileMenu>(top, "ProfileMenu");
    Object& screen = menu.object();
    // Opaque, so that the main menu's cards never show through while the two cross-fade.
    addImage(screen, "backdrop", UiRect().stretch(), theme::background, 0);
    ProfileMenu* self = &menu;
    menu.closeButton = addButton(screen, "closeButton",
                                 Place{barLeft({110, theme::controlHeight}, theme::margin),
                                       tallBarLeft({110, theme::controlHeight}, theme::tallMargin)},
                                 "✕", secondaryButton(), [self] { self->OnClickClose(); })
                           .object;
    auto& title =
        addLabel(screen, "title", Place{fromTop({1200, 110}, 60), fromTop({1000, 110}, 150)},
                 "Kim çalışıyor?", {FontFace::SansBold, 72, theme::text});
    textByShape(title, 80);

    auto& grid = addScrollingGrid(screen, "profileScroll", UiRect().stretch(120, 160, 120, 190),
                                  "profileList");
    // addScrollingGrid takes a single rectangle, so the tall window's is set afterwards on the
    // grid's parent. The insets clear the title and the add button: tall, the title ends 260 down
    // and the list starts at 290, while the button reaches 150 up and the list stops at 180.
    byShape(*grid.object().parent(), UiRect().stretch(20, 180, 20, 290));
    grid.cellSize = kCellSize;
    grid.spacing = {24, 24};
    grid.padding = 12;
    menu.listContent = &grid.object();

    menu.addButton = addButton(screen, "addProfileButton",
                               Place{UiRect().at({0.5f, 0}, {420, 96}, {0, 36}),
                                     UiRect().at({0.5f, 0}, {520, 110}, {0, 40})},
                               "+  Yeni profil", primaryButton(), [self] { self->OnClickAdd(); })
                         .object;
    buildCellTemplate(screen, menu);
    buildNamePanel(screen, menu);
    buildDeletePanel(screen, menu);

    // The main menu's button, which opens this list and names the profile in use.
    if (Object* button = top.findChild("MainMenu")->findChild("profileButton")) {
        // The button's caption is built empty with the main menu; these pointers let the profile
        // menu fill it in. If the button isn't found, neither pointer is set here.
        menu.profileButton = button;
        menu.profileButtonCaption = button->findChild("label")->get<engine::Label>();
    }
}

}  // namespace sceneParts
