/*
 * Tries the store's held values once more; on failure the notice goes out only if a runtime
 * exists, but false is returned either way.
 */
#include "app/ExitSave.h"

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"

namespace app {

bool saveBeforeExit(engine::SqlitePrefs& store) {
    if (store.saveHeld()) return true;
    if (engine::Runtime::hasCurrent())
        engine::runtime().notify("Bazı değişiklikler kaydedilemedi (" + store.path() +
                                 "); uygulama kapanınca kaybolacaklar.");
    return false;
}

}  // namespace app
