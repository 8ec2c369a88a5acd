// The class panel over the settings screen and the bar's joinClassButton that opens it:
// the title, what is known of the class, the three fields, a line for problems, and the
// answers along the bottom.

#include <string>

#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "screens/settings/ClassPanel.h"

namespace sceneParts {

// The ClassPanel component and its opening button sit on the screen itself, because the dialog
// starts hidden and could not offer the button that shows it. The handlers keep a bare pointer to
// the component, so it must live as long as the buttons.
void buildClassPanel(engine::Object& screen) {
    auto& panel = screen.add<ClassPanel>();
    ClassPanel* self = &panel;
    const ButtonParts open =
        addButton(screen, "joinClassButton",
                  Place{barRight({420, theme::controlHeight}, theme::margin),
                        tallBarRight({420, theme::controlHeight}, theme::tallMargin)},
                  "Sınıfa katıl", secondaryButton(), [self] { self->OnClickOpen(); });
    panel.buttonCaption = open.caption;

    const DialogParts dialog =
        addDialog(screen, "classPanel", Place{centred({1240, 900}), centred({1040, 1000})},
                  {.radius = theme::panelRadius});
    panel.panel = dialog.panel;
    Object& card = *dialog.card;
    addLabel(card, "title", fromTop({1000, 70}, 36), "Sınıf",
             {FontFace::SansBold, 48, theme::text});
    panel.status =
        &addLabel(card, "classStatus", fromTop({1000, 150}, 120), "",
                  {FontFace::Sans, 32, theme::textMuted, HAlign::Center, VAlign::Top, true});

    Object& fields = addBox(card, "classFields", fromTop({1000, 3 * 104}, 290));
    panel.fieldsBox = &fields;
    // The loop runs to ClassPanel::fieldCount, so there must be at least that many names, and the
    // box above has height for three rows of 104.
    static constexpr const char* names[] = {"serverField", "codeField", "nameField"};
    for (size_t i = 0; i < ClassPanel::fieldCount; ++i) {
        // The index is captured by value, so that each button reports its own field.
        const ButtonParts field = addButton(
            fields, names[i], fromTop({1000, theme::controlHeight}, static_cast<float>(i) * 104),
            "", secondaryButton(), [self, i] { self->OnClickField(i); });
        panel.fieldCaptions[i] = field.caption;
        panel.fieldImages[i] = field.image;
        // The fields share one style, so each pass stores the same colour.
        panel.fieldFill = field.image->color;
    }
    panel.problem = &addLabel(card, "classProblem", fromTop({1000, 44}, 612), "",
                              {FontFace::SansBold, 30, theme::danger});

    addAnswers(card,
               {"classCloseButton", "Kapat", secondaryButton(), [self] { self->OnClickClose(); }},
               {"classJoinButton", "Katıl", primaryButton(), [self] { self->OnClickJoin(); }});
    // addAnswers returns nothing, so the button is found by the name given just above; the two
    // must match.
    panel.joinButton = card.findChild("classJoinButton");
    // Takes the same place and size as the join button, so the two cover each other when both are
    // active.
    panel.leaveButton =
        addButton(card, "classLeaveButton", UiRect().at({0.5f, 0}, {380, 96}, {200, 40}),
                  "Sınıftan ayrıl", dangerButton(), [self] { self->OnClickLeave(); })
            .object;
}

}  // namespace sceneParts
