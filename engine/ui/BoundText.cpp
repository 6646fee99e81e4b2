/*
 * Checks the format pattern and the target in Validate, then puts each value through Localization
 * into a Text.
 */
#include "engine/ui/BoundText.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFormat.h"

namespace engine {

namespace {
}

bool BoundText::Validate() {
  std::string error;
  // The 1 is the number of arguments Apply passes, so {0} is the only index a pattern can use.
  if (!UiFormat::Validate(format, 1, error)) {
    Log::Error("BoundText: field \"format\" (\"" + format + "\"): " + error, this);
    return false;
  }
  if (!target) target = GetComponent<Text>();
  if (!target) {
    Log::Error("BoundText: field \"target\" is empty and the object has no Text", this);
    return false;
  }
  return true;
}

void BoundText::Apply(const Value& value) {
  // A Text that no longer exists is skipped quietly.
  if (Text* t = target.get()) t->text = Localization::Format(format, value);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoundTextTypes() {
  Register<BoundText>("BoundText", "BoundView").Field("format", &BoundText::format).Field("target", &BoundText::target);
}

}  // namespace engine
