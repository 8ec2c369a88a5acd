#pragma once

// One cell of the level list: its number, its level index and, on word cells, the word.
// It finds its labels and buttons among its own children, so that copies of the cell
// templates work on their own parts, also before the list is shown.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ui.h"

class levelCell : public engine::CopyableComponent<levelCell> {
  public:
    engine::Label* numberText = nullptr;
    int32_t level = 0;
    engine::Label* wordText = nullptr;
    engine::Label* starsText = nullptr;

    void onCreate() override;
    void setLevel(int32_t levelLocal);
    void OnClickMain();
    void OnClickDelete();

  private:
    void findParts();
};
