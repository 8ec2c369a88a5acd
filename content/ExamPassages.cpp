/*
 * Keeps the exam passages in a constant array and hands out a read-only view that stays valid
 * throughout the run, since the array has static storage.
 */
#include "content/ExamPassages.h"

#include <array>

namespace content {

namespace {

constexpr std::array kPassages{
    ExamPassage{"Sabah", "Sabah erkenden kalktım. Elimi yüzümü yıkadım ve kahvaltı ettim."},
    ExamPassage{"Okul yolu",
                "Okula yürüyerek giderim. Yol on beş dakika sürer. Yolda arkadaşlarımla "
                "buluşur, derslerimiz hakkında konuşuruz."},
};

}  // namespace

std::span<const ExamPassage> examPassages() {
    return kPassages;
}

}  // namespace content
